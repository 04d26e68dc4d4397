# Debian's hardening flags for what the packages ship: fortified C library calls, the stack
# protector, format-string checks, control-flow protection on x86-64, and read-only relocations
# bound at load time. Taken from dpkg-buildflags with hardening=+all when it is there (what a
# Debian package build of this release would get), and at least the flags below in any case.
#
# Position-independence is left to the compiler and Qt: Debian's compiler makes PIE executables by
# default, and Qt wants -fPIC, which its CMake package adds; dpkg's -fPIE would clash with it.
# Only the programs and the libraries they are made of are hardened: the tests' own files keep
# plain flags, so they do not recompile when these change.

set(KT_HARDENING_COMPILE -fstack-protector-strong -Wformat -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  list(APPEND KT_HARDENING_COMPILE -fcf-protection)
endif()
set(KT_HARDENING_FORTIFY -D_FORTIFY_SOURCE=2)
set(KT_HARDENING_LINK -Wl,-z,relro -Wl,-z,now)

# The flags dpkg-buildflags adds for hardening=+all over hardening=-all (pie on in both, so its
# no-pie compiler settings stay out).
function(kt_dpkg_hardening_flags kind out)
  set(${out} "" PARENT_SCOPE)
  foreach(side hardened plain)
    if(side STREQUAL "hardened")
      set(options "hardening=+all")
    else()
      set(options "hardening=-all,+pie")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
                            ${KT_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      return()
    endif()
    separate_arguments(${side} UNIX_COMMAND "${flags}")
  endforeach()
  if(plain)
    list(REMOVE_ITEM hardened ${plain})
  endif()
  set(${out} ${hardened} PARENT_SCOPE)
endfunction()

find_program(KT_DPKG_BUILDFLAGS dpkg-buildflags)
if(KT_DPKG_BUILDFLAGS)
  kt_dpkg_hardening_flags(CPPFLAGS dpkg_cpp)
  kt_dpkg_hardening_flags(CXXFLAGS dpkg_cxx)
  kt_dpkg_hardening_flags(LDFLAGS dpkg_ld)
  foreach(flag ${dpkg_cpp})
    if(flag MATCHES "^-D_FORTIFY_SOURCE=")
      # dpkg's level replaces ours; two definitions would be a redefinition warning.
      set(KT_HARDENING_FORTIFY ${flag})
    else()
      list(APPEND KT_HARDENING_COMPILE ${flag})
    endif()
  endforeach()
  list(APPEND KT_HARDENING_COMPILE ${dpkg_cxx})
  list(APPEND KT_HARDENING_LINK ${dpkg_ld})
  list(REMOVE_DUPLICATES KT_HARDENING_COMPILE)
  list(REMOVE_DUPLICATES KT_HARDENING_LINK)
endif()
message(STATUS "Hardening: ${KT_HARDENING_COMPILE} ${KT_HARDENING_FORTIFY} (not in Debug); "
               "linked with ${KT_HARDENING_LINK}")

# The fortified calls need optimisation: without it glibc warns and checks nothing, so a Debug
# build goes without.
function(kt_harden target)
  target_compile_options(${target} PRIVATE ${KT_HARDENING_COMPILE})
  foreach(definition ${KT_HARDENING_FORTIFY})
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${definition}>)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${KT_HARDENING_LINK})
  endif()
endfunction()
