# Compiles db/schema.sql and db/routines.sql into kt_core as C++ raw strings, so a program built
# here creates its database without the source tree. Include after kt_core is defined.
# Run with -P, the same file writes the generated header.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: KT_SQL_DIR, KT_SQL_OUT
  set(text "// Generated from db/*.sql by cmake/EmbeddedSql.cmake; do not edit.\n#pragma once\n")
  foreach(part schema routines)
    file(READ ${KT_SQL_DIR}/${part}.sql sql)
    string(FIND "${sql}" ")ktsql\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${part}.sql holds the raw-string delimiter )ktsql\"")
    endif()
    string(APPEND text "inline constexpr const char kEmbedded_${part}_sql[] = R\"ktsql(${sql})ktsql\";\n")
  endforeach()
  file(WRITE ${KT_SQL_OUT}.tmp "${text}")
  file(COPY_FILE ${KT_SQL_OUT}.tmp ${KT_SQL_OUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${KT_SQL_OUT}.tmp)
  return()
endif()

get_filename_component(KT_EMBEDDED_SQL_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(KT_EMBEDDED_SQL_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(KT_EMBEDDED_SQL_HEADER ${KT_EMBEDDED_SQL_DIR}/EmbeddedSqlText.h)
add_custom_command(
  OUTPUT ${KT_EMBEDDED_SQL_HEADER}
  COMMAND ${CMAKE_COMMAND} -DKT_SQL_DIR=${KT_EMBEDDED_SQL_ROOT}/db -DKT_SQL_OUT=${KT_EMBEDDED_SQL_HEADER}
          -P ${KT_EMBEDDED_SQL_ROOT}/cmake/EmbeddedSql.cmake
  DEPENDS ${KT_EMBEDDED_SQL_ROOT}/db/schema.sql ${KT_EMBEDDED_SQL_ROOT}/db/routines.sql
          ${KT_EMBEDDED_SQL_ROOT}/cmake/EmbeddedSql.cmake
  COMMENT "Embedding db/schema.sql and db/routines.sql"
  VERBATIM)
target_sources(kt_core PRIVATE ${KT_EMBEDDED_SQL_HEADER})
target_include_directories(kt_core PRIVATE ${KT_EMBEDDED_SQL_DIR})
target_compile_definitions(kt_core PRIVATE KT_EMBEDDED_SQL=1)
