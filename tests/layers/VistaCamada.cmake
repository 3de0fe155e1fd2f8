# The layers' include views: each case runs the preprocessor on a one-line unit of a layer, with
# that layer's include folders, and says whether the header it includes is reachable. `-MM -MG`
# lists a header it cannot find as written instead of stopping, and one it finds by its path in a
# view, so one run tells both and nothing is compiled.
#
# cmake -DCXX=<compiler> -DSAIDA=<folder> -DPASTAS_<layer>=<folders joined by |> ... -P VistaCamada.cmake
#
# Each case: layer, header, and whether a unit of that layer must reach it.
set(CASOS
  "kit|shell/Package.h|nao"          # the kit sits below the shell: an include that runs upward
  "kit|sale/model/TMDVenda.h|nao"    # nor may it reach a layer beside it that it does not use
  "kit|core/TMDCore.h|sim"           # what it uses
  "kit|kit/access/RegrasLogin.h|sim"      # its own folder and the access rules inside it
  "core|kit/MenuPrincipal.h|nao"     # the core below the kit
  "shell|kit/MenuPrincipal.h|sim"    # the shell above it
)

file(MAKE_DIRECTORY ${SAIDA})
set(falhas "")
foreach(caso ${CASOS})
  string(REPLACE "|" ";" partes "${caso}")
  list(GET partes 0 camada)
  list(GET partes 1 cabecalho)
  list(GET partes 2 esperado)
  if(NOT DEFINED PASTAS_${camada})
    message(FATAL_ERROR "no include folders given for the layer ${camada}")
  endif()
  string(REPLACE "|" ";" pastas "${PASTAS_${camada}}")
  set(opcoes "")
  foreach(p ${pastas})
    list(APPEND opcoes "-I${p}")
  endforeach()
  string(MAKE_C_IDENTIFIER "${camada}_${cabecalho}" nome)
  set(unidade ${SAIDA}/${nome}.cpp)
  file(WRITE ${unidade} "#include \"${cabecalho}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -E -MM -MG ${opcoes} ${unidade}
    RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE erro)
  if(NOT rc EQUAL 0)
    list(APPEND falhas "${camada} including ${cabecalho}: the preprocessor failed: ${erro}")
    continue()
  endif()
  # Found: the header appears behind a folder of the view; not found: as written, on its own.
  string(REPLACE "\\\n" " " saida "${saida}")
  string(REGEX MATCH "/${cabecalho}([ \t\n]|$)" achado "${saida}")
  string(REGEX MATCH "[ \t:]${cabecalho}([ \t\n]|$)" solto "${saida}")
  if(achado)
    set(alcancado sim)
  elseif(solto)
    set(alcancado nao)
  else()
    list(APPEND falhas "${camada} including ${cabecalho}: the header is not in the list: ${saida}")
    continue()
  endif()
  if(NOT alcancado STREQUAL esperado)
    if(esperado STREQUAL "sim")
      list(APPEND falhas "a unit of ${camada} cannot reach ${cabecalho}, which its layer uses")
    else()
      list(APPEND falhas "a unit of ${camada} reaches ${cabecalho}: an include outside its layers would build")
    endif()
  endif()
endforeach()

if(falhas)
  string(REPLACE ";" "\n" texto "${falhas}")
  message(FATAL_ERROR "${texto}")
endif()

message(STATUS "every layer view holds")
