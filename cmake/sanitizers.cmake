# -DTW_SANITIZE=address,undefined (or thread) builds everything with those
# sanitizers, for the checking builds of .ci/run. Undefined behaviour stops
# the program at its first case, so a test cannot pass over one.
set(TW_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
if(TW_SANITIZE)
  add_compile_options(-fsanitize=${TW_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TW_SANITIZE})
  if(TW_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
