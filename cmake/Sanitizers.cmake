# ASan+UBSan for the whole build; the fuzz build also instruments everything for coverage.
if(TIDALOG_SANITIZE OR TIDALOG_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TIDALOG_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
