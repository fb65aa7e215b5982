// A merchant's pin on the nearby maps: a point annotation with an integer tag (10 + the merchant's index
// on the map page).
#pragma once

#include "platform/device/Annotation.h"

class UserAnnotationGuide : public pf::PointAnnotation {
public:
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};
