# Warnings are errors in the project's own code; third-party headers come in as system includes.
function(tidalog_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-error=deprecated-declarations)
endfunction()
