// Gives each test a layout registry as the program finds it at start: no groups, no marks, the
// editor off and no file read yet.
#pragma once

#include "DevelopmentKit/UIEdit/UIEdit.h"

namespace testsupport
{

inline void clearLayoutRegistry()
{
    CUIEdit::m_vectorEdtGroups.clear();
    CUIEdit::m_listMakedNodes.clear();
    CUIEdit::m_listMakedCellItemNodes.clear();
    CUIEdit::m_bUseUIEdit = false;
    CUIEdit::m_bExsit = false;
    CUIEdit::m_bLayoutLoaded = false;
    CUIEdit::m_strUIConfigOutputPath.clear();
}

} // namespace testsupport
