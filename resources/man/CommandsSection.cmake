# Writes a help2man include file with a COMMANDS section: each command of scrivora-cli with the help that
# `scrivora-cli help COMMAND` prints, so the manual page says what the tool itself says.
#   cmake -DCLI=<scrivora-cli> -DOUTPUT=<file.h2m> -P CommandsSection.cmake

# Plain text as roff: a backslash is printed, not an escape; a dash before an option is a minus sign; a
# line that begins with a dot or quote is text, not a request.
function(as_roff text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|[\n [(|])-" "\\1\\\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE usage RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CLI} --help failed")
endif()
# The synopsis lines name every command; help is the way in, not a command of its own.
string(REGEX MATCHALL "(Usage|or): +scrivora-cli [a-z]+" command_lines "${usage}")
list(FILTER command_lines EXCLUDE REGEX " help$")
set(section "[COMMANDS]\n")
foreach(line IN LISTS command_lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  execute_process(COMMAND ${CLI} help ${name} OUTPUT_VARIABLE help RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CLI} help ${name} failed")
  endif()
  string(REGEX REPLACE "^usage: scrivora-cli ([^\n]*)\n\n" "" text "${help}")
  string(REGEX MATCH "^usage: scrivora-cli ([^\n]*)" synopsis "${help}")
  as_roff("${CMAKE_MATCH_1}" synopsis)
  as_roff("${text}" text)
  string(APPEND section ".TP\n\\fBscrivora\\-cli\\fR ${synopsis}\n${text}")
endforeach()
file(WRITE ${OUTPUT} "${section}")
