// The reprint of an authorised document's receipt with the sale's items, from the console.
#include "fiscal/invoice/nota/TMDNFe.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/qfx/ImprimirNota.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QDateTime>

namespace Nfce {

// Rebuilds the note in memory from the sale through GerarNFCe, lays the answer stored in VENDANFE
// over it and hands both to the printer. Nothing is transmitted or written to VENDANFE here.
// Modelo 65 takes the DANFE path; every other value is treated as SAT.
bool TMDNFe::ReimprimirDetalheVenda(int VEN_CONTROLE, const QDate &CAI_DATA, int Modelo)
{
    TMDIdentity &id = MDIdentity(m_md);
    DataSetPtr ds;
    // A failed read and a sale with no VENDANFE row end the same way, with one message. The join
    // to VENDA is there for VEN_TROCO, the change, which the generated note is not asked for.
    if (MDDatabase(m_md).Consultar(
            QStringLiteral("SELECT N.VNE_CHAVENFE, N.VNE_PROTOCOLO, N.VNE_DATAENVIO, N.VNE_HORAENVIO, N.VNE_URLQRCODE, "
                           "N.VNE_NUMERO, N.VNE_SATNUMSERIE, N.VNE_SATSESSAO, N.VNE_DATAEMISSAO, N.VNE_HORAEMISSAO, V.VEN_TROCO FROM VENDANFE N JOIN VENDA V ON "
                           "V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA AND V.VEN_CONTROLE = N.VEN_CONTROLE "
                           "WHERE N.LOJ_CODIGO = :L AND N.CAI_DATA = :D AND N.VEN_CONTROLE = :V"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível ler a nota da venda %1.").arg(VEN_CONTROLE));
        return false;
    }
    const bool nfce = Modelo == 65;
    const QString numero = ds->FieldByName(QStringLiteral("VNE_NUMERO")).asString().trimmed();
    const QString url = ds->FieldByName(QStringLiteral("VNE_URLQRCODE")).asString().trimmed();
    // The QR code's address is kept with the answer; a document recorded before it was kept
    // cannot have its DANFE drawn again.
    if (nfce && url.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A NFC-e %1 não pode ser reimpressa: o endereço do QR Code não foi "
                                                      "guardado quando ela foi autorizada.")
                                           .arg(numero));
        return false;
    }

    TQfxNFCe q(MDLogs(m_md), id.iPDV_CODIGO);
    // The emission type sits in the shared identity, and GerarNFCe runs under whatever value is
    // there. It is swapped for this one call and put back before the result is tested, so the
    // early return below cannot leave the terminal in the reprint's mode. A terminal set to
    // emSAT_NFC that reprints a model 65, for example, generates as emNFC and then returns to
    // emSAT_NFC.
    const int tipoAnterior = id.iPDV_TIPOEMISSAOQFX;
    id.iPDV_TIPOEMISSAOQFX = nfce ? emNFC : emSAT;
    TGerarNotaNFCE gerar(m_md);
    const bool gerado = gerar.GerarNFCe(VEN_CONTROLE, CAI_DATA, q.NotaFiscal, nfce);
    id.iPDV_TIPOEMISSAOQFX = tipoAnterior;
    if (!gerado)
        return false; // told by the generation

    // The document as it was issued: its own emission moment, not the reprint's.
    const QDate emissao = ds->FieldByName(QStringLiteral("VNE_DATAEMISSAO")).asDate();
    // Without a stored emission date, dhEmi stays as GerarNFCe left it.
    if (emissao.isValid())
        q.NotaFiscal.Nota().dhEmi = QDateTime(emissao, ds->FieldByName(QStringLiteral("VNE_HORAEMISSAO")).asTime())
                                        .toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    const QDate data = ds->FieldByName(QStringLiteral("VNE_DATAENVIO")).asDate();
    const QTime hora = ds->FieldByName(QStringLiteral("VNE_HORAENVIO")).asTime();
    q.Retorno.chNFe = ds->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString().trimmed();
    q.Retorno.nProt = ds->FieldByName(QStringLiteral("VNE_PROTOCOLO")).asString().trimmed();
    q.Retorno.dhRetorno = QDateTime(data, hora).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    q.Retorno.xUrlDanfe = url;
    // These three are filled for SAT alone. The number read from VNE_NUMERO serves here as the
    // CF-e number, while for an NFC-e it appears only in the message about the missing QR Code.
    if (!nfce) {
        q.Retorno.nCFe = numero;
        q.Retorno.nSerieSAT = ds->FieldByName(QStringLiteral("VNE_SATNUMSERIE")).asString().trimmed();
        q.Retorno.numerosessao = ds->FieldByName(QStringLiteral("VNE_SATSESSAO")).asString().trimmed();
    }
    const Currency troco = ds->FieldByName(QStringLiteral("VEN_TROCO")).asCurrency();
    const ResultadoExtrato r = nfce ? TImprimirNota::ImprimirDanfeNFCeDetalheVenda(q, id, troco, false)
                                    : TImprimirNota::ImprimirSATDetalheVenda(q, id, troco);
    return r.ok(); // a failure was told by the print
}

} // namespace Nfce
