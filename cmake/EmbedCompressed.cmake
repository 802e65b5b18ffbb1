# cmake -DINPUT=<file> -DOUTPUT=<file> -P EmbedCompressed.cmake
# Writes the gzip-compressed bytes of INPUT as the elements of a C++ array.
execute_process(COMMAND gzip --best --no-name --stdout ${INPUT} OUTPUT_FILE ${OUTPUT}.gz COMMAND_ERROR_IS_FATAL ANY)
file(READ ${OUTPUT}.gz digits HEX)
string(REGEX REPLACE "(..)" "0x\\1,\n" elements "${digits}")
file(WRITE ${OUTPUT} "${elements}")
