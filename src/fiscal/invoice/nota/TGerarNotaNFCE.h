#pragma once
// The consumer document of a sale (NFC-e, model 65, or CF-e SAT, model 59) built from its invoice
// rows (TPopularTabelaNotaNFCE) and the sale itself, into the document model the middleware
// client sends: the header, one product per invoiced item with its taxes, and the payments. It
// writes nothing to the database.
#include "core/Currency.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "fiscal/invoice/qfx/Untnfce.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QDate>
#include <QString>
#include <optional>

class TMDCore;

class TGerarNotaNFCE
{
public:
    explicit TGerarNotaNFCE(TMDCore &md);

    // Builds the document of sale iNumControle of cash date dDataVenda of the current store into
    // Nota. pb_VendNFCE: the sale goes out as NFC-e (false: CF-e SAT). False, after telling the
    // operator, when it could not be built.
    [[nodiscard]] bool GerarNFCe(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota, bool pb_VendNFCE);

    // Points a middleware client at this terminal's middleware (address, port) and fills the
    // environment and version of its query, cancellation and voiding requests, for the follow-up
    // operations that build no document.
    void ConfiguraNFCeSAT(Nfce::TQfxNFCe &q);

    // The consumer's document of a sale of the current store, as its document names the buyer: the
    // document of the customer of the sale's mode row when it has one, else the one typed at the
    // sale (empty when none); nullopt when the sale cannot be read.
    [[nodiscard]] static std::optional<QString> DocumentoDestinatario(TMDCore &md, int iNumControle, const QDate &dDataVenda);

    // The complementary text with the tags of the sale just closed (the sale model's datasets)
    // replaced by their values.
    QString MontarMensagemInfCpl(const QString &sMSG, bool pb_ChamMetoPDV);
    // The operation nature's description, empty when missing.
    QString BuscarNaturezaOP(int iNOP_CODIGO);
    // The text in 8 bits, without accents, "\", "/" and "-" as blanks, trimmed.
    static QString RemoverCaracterEspecial(const QString &Texto);
    // The UTC offset of a state at that moment ("-03:00").
    static QString FusoHorarioUF(const QString &UF, const QDateTime &momento);
    // The IBGE code of a state (35 for SP), 0 when unknown.
    static int CodigoUF(const QString &UF);

    // What the generation read besides the document: the middleware's address and port, the
    // amount paid, the sale's key fields (for the access key the middleware gives back), the
    // sale's approximate-tax text.
    QString EnderecoIP;
    QString Porta;
    Currency fVlrPago;
    bool ub_VendNFCE = true;
    Nfce::CamposChaveAcesso CamposChave;
    QString ChaveNFCe;     // the document's key when it already has one
    QString ProtocoloNFCe; // and its authorisation protocol

private:
    void log(const QString &texto);
    bool lerVenda(int iNumControle, const QDate &dDataVenda);
    void configurar(Nfce::TNotaFiscal &Nota);
    void gerarIde(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota);
    // False with the reason when the store's or the consumer's CPF/CNPJ fails its check digits:
    // such a document never reaches the authority.
    [[nodiscard]] bool gerarEmit(Nfce::TNotaFiscal &Nota, QString &motivo);
    [[nodiscard]] bool gerarDest(Nfce::TNotaFiscal &Nota, QString &motivo);
    bool gerarProd(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota);
    void gerarTotais(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota);
    bool gerarPagto(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota);
    bool homologacao() const;

    TMDCore &m_md;
    struct Venda;
    std::shared_ptr<Venda> m_venda;
};
