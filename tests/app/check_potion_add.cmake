# The test panel's potion field, from three save dumps in DATA: "5" added
# five keys (potion_added.json against potion_before.json), and text that
# is no number changed nothing (potion_text.json against potion_added.json).
foreach(name potion_before potion_added potion_text)
  if(NOT EXISTS ${DATA}/${name}.json)
    message(FATAL_ERROR "no dump ${DATA}/${name}.json (did the case that writes it run?)")
  endif()
  file(READ ${DATA}/${name}.json json)
  string(JSON count GET "${json}" MagicPotionLocalData PotionCount)
  set(${name} ${count})
endforeach()
math(EXPR expected "${potion_before} + 5")
if(NOT potion_added EQUAL expected)
  message(FATAL_ERROR "\"5\" took the potion keys from ${potion_before} to ${potion_added}, not ${expected}")
endif()
if(NOT potion_text EQUAL potion_added)
  message(FATAL_ERROR "\"x\" changed the potion keys from ${potion_added} to ${potion_text}")
endif()
