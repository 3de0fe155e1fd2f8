#pragma once
// Base of the parts that layers above keep on the central data module (TMDCore::parte).
class ParteModulo
{
public:
    virtual ~ParteModulo() = default;
};
