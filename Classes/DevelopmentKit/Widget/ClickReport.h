// Straight-to-host click reports for a node: its node path with the picture extension cut off,
// under the data version. One definition for the whole program; the touch button itself reports
// through the analytics facade.
#pragma once

#include <string>

namespace engine
{
class Node;
class Object;
} // namespace engine

std::string getNodeFullName(const engine::Node* node);
std::string cutImagePostfix(const std::string& name);
// A version code of 0 stands for the version recorded at start.
void reportButtonClick(engine::Object* sender, int versionCode);
