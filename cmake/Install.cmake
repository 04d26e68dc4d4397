# The version shown by every program's --version and carried by the Debian package: the project
# version in CMakeLists.txt, set there and nowhere else. Only ProgramInfo.cpp sees it, so a new
# version recompiles one file.
set_source_files_properties(${PROJECT_SOURCE_DIR}/app/ProgramInfo.cpp PROPERTIES
                            COMPILE_DEFINITIONS "KT_VERSION=\"${PROJECT_VERSION}\"")
