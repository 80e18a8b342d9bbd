#pragma once
// Draws canvas skeletons (the pipes and the water columns): every slot's
// attachment, in the skeleton's draw order, as flat shapes placed by its
// bone. Installed by the board; the renderer asks it for each canvas node.
namespace ScriptsCode::Pipe {

// Adds the drawer once; later calls do nothing while it is installed.
void InstallSkeletonDrawer();
void UninstallSkeletonDrawer();

}  // namespace ScriptsCode::Pipe
