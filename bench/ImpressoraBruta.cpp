/*
 * Drives a second instance of the maker's printer library through a coupon's life. The constructor
 * copies the printer's files and the library into a folder, loads the copy and resolves each entry
 * point once. After that each public call points the environment at that folder, sends its
 * commands and throws at the first one refused. The order is abrirCupom, venderItem for each item,
 * then fechar2Pagamentos with the number of items sold, or cancelarCupom to drop the coupon.
 */
#include "ImpressoraBruta.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <stdexcept>

namespace {
using Texto1 = int (*)(const char *);
using Texto2 = int (*)(const char *, const char *);
using Texto3 = int (*)(const char *, const char *, const char *);
using Texto9 = int (*)(const char *, const char *, const char *, const char *, const char *, const char *, const char *,
                       const char *, const char *);
using Nenhum = int (*)();
using Saida = int (*)(char *);

// The printer's folder is read from the environment at every command: the twin's is set around
// its own commands only, so the program's printer never sees it.
class NaPasta
{
public:
    // The old value is saved in the initialiser, before the body overwrites it.
    explicit NaPasta(const QByteArray &pasta) : m_antes(qgetenv("MENDRO_ECF_SIM_DIR"))
    {
        qputenv("MENDRO_ECF_SIM_DIR", pasta);
    }
    // Runs on an exception too, so a refused command still gives the program its folder back.
    ~NaPasta() { qputenv("MENDRO_ECF_SIM_DIR", m_antes); }

private:
    QByteArray m_antes;
};

// The library answers 1 for success; any other value throws and ends the sequence there, with the
// later commands unsent.
void exigir(int retorno, const char *comando)
{
    if (retorno != 1)
        throw std::runtime_error(std::string("raw printer refused ") + comando);
}
} // namespace

struct ImpressoraBruta::Impl
{
    QLibrary lib;
    QByteArray pasta;
    Texto3 abrir = nullptr;
    Texto9 vender = nullptr;
    Texto3 totalizar = nullptr;
    Texto2 pagar = nullptr;
    Texto1 terminar = nullptr;
    Nenhum cancelar = nullptr;
    Saida coo = nullptr, ccf = nullptr, gt = nullptr;

    // Throws on a missing name, so once the constructor finishes no pointer in Impl is null and
    // the commands call them unchecked.
    template <typename F>
    F entrada(const char *nome)
    {
        auto f = reinterpret_cast<F>(lib.resolve(nome));
        if (!f)
            throw std::runtime_error(std::string("raw printer: entry point missing: ") + nome);
        return f;
    }
};

ImpressoraBruta::ImpressoraBruta(const QString &biblioteca, const QString &pastaPrograma, const QString &pasta)
    : d(std::make_unique<Impl>())
{
    QDir().mkpath(pasta);
    const QDir origem(pastaPrograma);
    for (const QString &nome : origem.entryList({QStringLiteral("bematech-*")}, QDir::Files)) {
        // QFile::copy doesn't overwrite, so a file left by an earlier run must go first.
        QFile::remove(QDir(pasta).filePath(nome));
        if (!QFile::copy(origem.filePath(nome), QDir(pasta).filePath(nome)))
            throw std::runtime_error("raw printer: its files could not be copied");
    }
    // A library loaded from another file is another instance, with its own state.
    const QString copia = QDir(pasta).filePath(QStringLiteral("impressora-bruta.so"));
    QFile::remove(copia);
    if (!QFile::copy(biblioteca, copia))
        throw std::runtime_error("raw printer: its library could not be copied");
    d->lib.setFileName(copia);
    if (!d->lib.load())
        throw std::runtime_error("raw printer: its library did not load");
    d->pasta = QFile::encodeName(pasta);
    d->abrir = d->entrada<Texto3>("Bematech_FI_AbreCupomMFD");
    d->vender = d->entrada<Texto9>("Bematech_FI_VendeItemDepartamento");
    d->totalizar = d->entrada<Texto3>("Bematech_FI_IniciaFechamentoCupom");
    d->pagar = d->entrada<Texto2>("Bematech_FI_EfetuaFormaPagamento");
    d->terminar = d->entrada<Texto1>("Bematech_FI_TerminaFechamentoCupom");
    d->cancelar = d->entrada<Nenhum>("Bematech_FI_CancelaCupom");
    d->coo = d->entrada<Saida>("Bematech_FI_NumeroCupom");
    d->ccf = d->entrada<Saida>("Bematech_FI_ContadorCupomFiscalMFD");
    d->gt = d->entrada<Saida>("Bematech_FI_GrandeTotal");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
ImpressoraBruta::~ImpressoraBruta() = default;

void ImpressoraBruta::abrirCupom()
{
    const NaPasta p(d->pasta);
    exigir(d->abrir("", "", ""), "the coupon's opening");
}

void ImpressoraBruta::venderItem(int produto)
{
    const NaPasta p(d->pasta);
    const QByteArray codigo = QByteArray::number(produto);
    // The price 4,500 must stay in step with the 450 cents an item that fechar2Pagamentos counts.
    exigir(d->vender(codigo.constData(), "Produto", "1800", "4,500", "1,000", "0", "0,00", "01", "UN"), "the item");
}

void ImpressoraBruta::fechar2Pagamentos(int itens)
{
    const NaPasta p(d->pasta);
    // Each item at 4,50; two of them in cash.
    const int cartao = itens * 450 - 900;
    // Cents become text with a decimal comma: five items give 2250 - 900 = 1350, so "13,50"; four
    // give 900, where the padding turns "0" into "00" for "9,00". Fewer than two items would make
    // the amount negative.
    const QByteArray restante = QByteArray::number(cartao / 100) + ',' + QByteArray::number(cartao % 100).rightJustified(2, '0');
    exigir(d->totalizar("D", "$", "0,00"), "the total");
    exigir(d->pagar("Dinheiro", "9,00"), "the cash payment");
    exigir(d->pagar("Cartao", restante.constData()), "the card payment");
    exigir(d->terminar("Obrigado"), "the coupon's end");
    // The library writes into these buffers; the values are read for the work alone and then
    // dropped.
    char coo[16] = {}, ccf[16] = {}, gt[32] = {};
    exigir(d->coo(coo), "the coupon's number");
    exigir(d->ccf(ccf), "the fiscal coupon counter");
    exigir(d->gt(gt), "the grand total");
}

void ImpressoraBruta::cancelarCupom()
{
    const NaPasta p(d->pasta);
    exigir(d->cancelar(), "the coupon's cancellation");
}
