#pragma once
// The raw baseline's fiscal printer: a twin of the program's simulated printer, so that the
// baselines of the fiscal rows do the device's work too. Its files are a copy of the program's
// printer as it stands (day opened, payment names programmed) in a folder of its own, and its
// maker library is loaded a second time from a copy, so that each printer keeps its own state.
// It is driven with the least calls a skilled hand makes for the same coupon: the coupon opened,
// each item sold, then the total, the two payments and the end, with the counters the sale row
// and the grand-total file keep (the coupon's number, the fiscal coupon counter, the grand total).
#include <QString>
#include <memory>

class ImpressoraBruta
{
public:
    // `biblioteca`: the maker library the program loaded; `pastaPrograma`: its printer's folder.
    ImpressoraBruta(const QString &biblioteca, const QString &pastaPrograma, const QString &pasta);
    ~ImpressoraBruta();
    ImpressoraBruta(const ImpressoraBruta &) = delete;
    ImpressoraBruta &operator=(const ImpressoraBruta &) = delete;

    void abrirCupom();
    void venderItem(int produto);
    // The coupon of `itens` items sold by venderItem: its total without discount, part in cash and
    // the rest by card, its end; then the coupon's number, the fiscal coupon counter and the grand
    // total read back.
    void fechar2Pagamentos(int itens);
    void cancelarCupom();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
