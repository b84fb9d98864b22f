# The browser build's programs: the game page (vantor-web, in build/web/page) and the simulation
# for node (vantor-sim.js).

# The simulation reads the data files where the build was made from, straight off the host's
# file system.
target_link_options(vantor-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
