# Removal of an InstallShield-based earlier release, and the folder tree
# removal with ownership and access repair that it uses.
target_sources(setup_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileIdentity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileSecurity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderPath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderRemoval.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderTreeRemoval.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstallShieldRemoval.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenedEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProtectedFolders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RemovalTarget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SingleEntryDacl.cpp)
target_link_libraries(setup_core PUBLIC advapi32 ole32 shell32 shlwapi user32 uuid)
