# The floors hold: a source of one floor that includes a header of a floor above it or beside it
# does not build, for want of the file, while one that includes a floor below it does. Each probe
# is a one-line source compiled alone against the include root of the floor named.
function(minicade_floor_probe name floor header expect)
  string(REPLACE "/" "_" stem ${floor})
  set(probe ${CMAKE_BINARY_DIR}/floor-probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${header}\"\n")
  minicade_floor_root(${floor} root)
  add_test(NAME Floors.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${root} ${probe})
  if(expect STREQUAL "SEES")
    set_tests_properties(Floors.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "error")
  else()
    # The compiler's exit code is not what passes the probe: the missing file is.
    set_tests_properties(Floors.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
  endif()
endfunction()

# Sideways: the games and tools beside each other.
minicade_floor_probe(InventoryDoesNotSeeTiles inventory tiles/Tile.h BLIND)
minicade_floor_probe(InventoryDoesNotSeeTheEditor inventory editor/GridSnap.h BLIND)
minicade_floor_probe(InventoryDoesNotSeeTheRuler inventory ruler/RulerVerdict.h BLIND)
minicade_floor_probe(TilesDoNotSeeTheEditor tiles editor/GridSnap.h BLIND)
minicade_floor_probe(TheRulerDoesNotSeeTheArena ruler core/GameManager.h BLIND)
minicade_floor_probe(TheEditorDoesNotSeeTheEnemies editor enemies/Enemy.h BLIND)
minicade_floor_probe(ArenaContentDoesNotSeeTheEditorsPanel content/arena content/editor/MapEditorPanel.h BLIND)
minicade_floor_probe(InventoryContentDoesNotSeeTileContent content/inventory content/tiles/TileScene.h BLIND)
# Upward: a floor and the floors above it.
minicade_floor_probe(TheInventoryDoesNotSeeTheArena inventory core/GameManager.h BLIND)
minicade_floor_probe(ServicesDoNotSeeTheArena services core/GameManager.h BLIND)
minicade_floor_probe(CoreDoesNotSeeWeapons core weapons/RangedWeapon.h BLIND)
minicade_floor_probe(TheBotDoesNotSeeTheBuildList content/bot content/hub/BuildList.h BLIND)
minicade_floor_probe(TheLabDoesNotSeeTheBuildList content/lab content/hub/BuildList.h BLIND)
# Down: what a floor stands on it sees.
minicade_floor_probe(CoreSeesTheSave core services/SaveManager.h SEES)
minicade_floor_probe(TheHubSeesEveryWing content/hub content/tiles/TileScene.h SEES)
