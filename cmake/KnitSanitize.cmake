# A build with AddressSanitizer (LeakSanitizer with it) and UndefinedBehaviorSanitizer over every
# target, the tests' own files too: `make sanitize` builds it into its own folder and runs the
# suite there. The first report of either ends the program that made it, so a fault fails the test
# that reached it instead of scrolling past in its output.
option(KT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(KT_SANITIZER_ENV)
if(KT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Reports inside libraries we only call, with no frame of ours at the fault, are named in the
  # suppression files (tests/sanitize); everything else the sanitizers say fails the run. The
  # same options reach the programs the tests start, through the environment.
  set(KT_SANITIZER_ENV
      "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:check_initialization_order=1:suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/asan.supp"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitize/leaks.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
