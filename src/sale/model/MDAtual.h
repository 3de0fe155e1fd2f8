#pragma once
// `MD`: the current central data module with its sale record set, as the sale model and the layers
// above reach it. Only naming it (asking whether there is one, handing it on) needs no more than
// this header; reaching a member goes through the part that holds it (core/ParteAtual.h).
class TMD;

class CurrentModule
{
public:
    TMD *operator->() const { return &get(); }
    TMD &operator*() const { return get(); }
    // Throws std::logic_error when there is none, or when the current one is only the core part
    // of a module.
    TMD &get() const;
    // Whether there is a current module with its sale record set (start-up, shutdown, tests).
    [[nodiscard]] bool exists() const;
};

extern const CurrentModule MD;
