// The registered printer's file kept current: grand total after sales, rebuild from the stored
// Z data, and the terminal's grand-total marker.
#include "fiscal/ecf/Untecf.h"
#include "core/startup/Pastas.h"
#include "fiscal/ecf/Untecf_arquivo.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/drivers/DriverECF.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>

namespace Untecf {

using namespace interno;

namespace {

void arquivoAusente(const QString &caminho)
{
    logPDV(QStringLiteral("ValidacaoECF"), QStringLiteral("AtualizarGT: GT não atualizado. Arquivo inexistente: ") + caminho);
    arquivo::avisarAusente();
}

void marcar(const QString &gtImpressora, const QString &gtArquivo)
{
    logPDV(QStringLiteral("ValidacaoECF"),
           QStringLiteral("AtualizarGT: Marcar PDV para atualizar GT na próxima tentativa. GT retornado do ECF: ")
               + gtImpressora + QStringLiteral(" Valor do GT no arquivo ECF.INI: ") + gtArquivo);
    if (!PDVAtualizarGT(QStringLiteral("S"))) // shown by the database layer; the next check marks it again
        logPDV(QStringLiteral("ValidacaoECF"), QStringLiteral("AtualizarGT: não foi possível marcar o PDV."));
}

} // namespace

bool PDVAtualizarGT(const QString &Valor)
{
    TMDCore &m = ModuloAtual();
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADPDV SET PDV_ATUALIZARGT = :VALOR WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                  3, TMDDatabase::ibtAuxiliar, {{"VALOR", Valor}, {"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
        == TMDDatabase::rsOk;
}

bool PDVAtualizarGTMarcado()
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(PDV_ATUALIZARGT, 'N') AS PDV_ATUALIZARGT FROM CADPDV "
                                   "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->RecordCount() == 0)
        return false;
    return ds->FieldByName(QStringLiteral("PDV_ATUALIZARGT")).asString().trimmed() == QLatin1String("S");
}

bool AtualizarGT(int Modelo, bool SemEfeito)
{
    TMDCore &m = ModuloAtual();
    if (MDConfigFiscal(m).gb_SISTHMLG) {
        AtualizarGTServidor(Modelo, false, MDIdentity(m).sNumeroSerieECF, false);
        return true;
    }
    Q_UNUSED(SemEfeito);
    QString gt;
    if (!NumeroGT(Modelo, gt))
        return false;
    // a model whose grand total is not read leaves the text empty: nothing to keep
    if (gt.trimmed().isEmpty())
        return true;
    const QString caminho = ArquivoECFIni();
    if (!QFile::exists(caminho)) {
        arquivoAusente(caminho);
        return false;
    }
    QStringList linhas;
    if (!arquivo::lerOuAvisar(caminho, linhas))
        return false;
    const QString primeira = linhas.isEmpty() ? QString() : linhas.first();
    const QString serie = arquivo::serieDe(primeira);
    const QString gtArquivo = arquivo::gtDe(primeira);
    const QString gtImpressora = FormatarGT(gt);
    // The stored serial is padded to 20 characters: compared trimmed.
    if (serie.trimmed() != MDIdentity(m).sNumeroSerieECF.trimmed())
        return false;
    if (centavos(gtArquivo) > centavos(gtImpressora)) {
        marcar(gtImpressora, gtArquivo);
        return true;
    }
    const QString nova = serie + gtImpressora;
    // The items of the coupon kept the file's total current already: the same line is not
    // written (and forced to the disk) a second time.
    if (linhas.isEmpty() || linhas.first() != nova) {
        if (linhas.isEmpty())
            linhas << nova;
        else
            linhas[0] = nova;
        // Logged by the writer. The printer's total moved with a document of this terminal and
        // the file could not follow (a full disk): the terminal is marked, so that the next check
        // takes the printer's total over once the file can be written, instead of refusing every
        // sale for a difference this terminal made.
        if (!arquivo::gravar(caminho, linhas)) {
            marcar(gtImpressora, gtArquivo);
            return false;
        }
    }
    // A mark that cannot be cleared (shown) only makes the next check compare the GT again.
    if (PDVAtualizarGTMarcado() && !PDVAtualizarGT(QStringLiteral("N")))
        logPDV(QStringLiteral("ValidacaoECF"), QStringLiteral("AtualizarGT: não foi possível desmarcar o PDV."));
    return true;
}

void AtualizarGTServidor(int Modelo, bool SemEfeito, const QString &NumSerie, bool Incluir)
{
    Q_UNUSED(SemEfeito);
    QString gt;
    if (!NumeroGT(Modelo, gt))
        return;
    const QString gtImpressora = FormatarGT(gt);
    const QString caminho = ArquivoECFIniServidor();
    const bool existia = QFile::exists(caminho);
    if (!existia && !Incluir) {
        arquivoAusente(caminho);
        return;
    }
    // A read or a write that fails (the file held by another terminal) starts again from the
    // reading after 200 ms, for at most 60 seconds of waiting (the waits go through the facade's
    // hook); then a read failure is reported and a write failure stays logged by the writer, the
    // next check finding the file as it was.
    constexpr int Pausa = 200, Limite = 60000;
    for (int esperado = 0;; esperado += Pausa) {
        const bool ultima = esperado >= Limite;
        QStringList lidas, linhas;
        if (existia) {
            const arquivo::Leitura r = arquivo::ler(caminho, lidas);
            if (r != arquivo::Leitura::Ok) {
                // a cut file is reported at once: waiting does not mend it
                if (ultima || r == arquivo::Leitura::Incompleto) {
                    (void)arquivo::lerOuAvisar(caminho, lidas);
                    return;
                }
                esperar(Pausa);
                continue;
            }
        }
        bool achou = false;
        for (const QString &l : std::as_const(lidas)) {
            if (l.trimmed().isEmpty())
                continue;
            if (!achou && arquivo::serieDe(l).trimmed() == NumSerie.trimmed()) {
                achou = true;
                const QString gtArquivo = arquivo::gtDe(l);
                if (centavos(gtArquivo) > centavos(gtImpressora)) {
                    marcar(gtImpressora, gtArquivo);
                    linhas << l;
                } else {
                    linhas << arquivo::serieDe(l) + gtImpressora;
                    if (PDVAtualizarGTMarcado() && !PDVAtualizarGT(QStringLiteral("N")))
                        logPDV(QStringLiteral("ValidacaoECF"),
                               QStringLiteral("AtualizarGT: não foi possível desmarcar o PDV."));
                }
                continue;
            }
            linhas << l;
        }
        bool gravar = achou;
        if (!achou && Incluir) {
            linhas.prepend(arquivo::linha(NumSerie.trimmed(), gtImpressora));
            gravar = true;
        }
        if (!gravar || arquivo::gravar(caminho, linhas) || ultima)
            return;
        esperar(Pausa);
    }
}

bool RecomporArquivoECF(int Modelo, const QString &NumSerie, bool CROFlexivel)
{
    TMDCore &m = ModuloAtual();
    const QString cat = QStringLiteral("RecomporArquivoECF");
    logPDV(cat, QStringLiteral("Etapa 1 "));
    QString coo, acumulado, naoFiscal, crzTexto, croTexto, dataMov;
    if (!DadosUltimaReducaoZ(Modelo, coo, acumulado, naoFiscal, crzTexto, croTexto, dataMov))
        return false;
    logPDV(cat, QStringLiteral("Etapa 2 "));
    // a Daruma without detail memory gives the reduction counter in a register of its own
    if (EcfMarca(Modelo) == QLatin1String("D") && !MDIdentity(m).dDadosECF.ECF_MFD) {
        QString crzDaruma;
        if (chamar(Operacao::NumeroCRZ, Modelo, [&](DriverECF &d) { return d.NumeroCRZ(crzDaruma); })
            && !crzDaruma.trimmed().isEmpty())
            crzTexto = crzDaruma;
    }
    logPDV(cat, QStringLiteral("Etapa 3 "));
    if (EcfMarca(Modelo) == QLatin1String("B") && !MDIdentity(m).dDadosECF.ECF_MFD) {
        int crz = 0;
        if (ObterCRZ(Modelo, crz, false))
            crzTexto = QString::number(crz - 2); // ObterCRZ answers the next reduction's number
    }
    logPDV(cat, QStringLiteral("Etapa 4"));
    bool ok = false;
    int crz = crzTexto.trimmed().toInt(&ok);
    if (!ok)
        crz = 0;
    int croImp = croTexto.trimmed().toInt(&ok);
    if (!ok)
        croImp = 0;

    const double versao = std::round(MDConfigFiscal(m).gr_VersSistPAF * 10) / 10;
    const bool regras53 = versao >= 5.3;
    const bool recompor = MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_RECOMPORECFINI"));
    QString venda;
    const bool lida = (regras53 || recompor) ? VendaBrutaDiariaUltimaRZ(Modelo, venda) : VendaBruta(Modelo, venda, false);
    if (!lida)
        return false;
    const QString vendaImp = centavosTexto(venda);

    logPDV(cat, QStringLiteral("Etapa 5 - NumSerie:  '") + NumSerie.trimmed() + QStringLiteral("'CRZImp:  ") + QString::number(crz));
    DataSetPtr ds;
    const SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", NumSerie.trimmed()}, {"CRZ", crz}};
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT ARM_CRO, ARM_VENDABRUTA FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND "
                                   "ARM_NUMSERIE = :SERIE AND ARM_CRZ = :CRZ AND COALESCE(ARM_MANUAL, 'N') = 'N' "
                                   "UNION ALL "
                                   "SELECT ARM_CRO, ARM_VENDABRUTA FROM ARQMAGM A WHERE A.LOJ_CODIGO = :LOJ AND "
                                   "A.ARM_NUMSERIE = :SERIE AND A.ARM_CRZ = :CRZ AND A.ARM_MANUAL = 'S' AND NOT EXISTS "
                                   "(SELECT 1 FROM ARQMAGM B WHERE B.LOJ_CODIGO = A.LOJ_CODIGO AND B.ARM_NUMSERIE = "
                                   "A.ARM_NUMSERIE AND B.ARM_CRZ = A.ARM_CRZ AND COALESCE(B.ARM_MANUAL, 'N') = 'N')"),
                    ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || ds->RecordCount() == 0)
        return false;
    const int croArq = int(ds->FieldByName(QStringLiteral("ARM_CRO")).asInteger());
    const Currency vb = ds->FieldByName(QStringLiteral("ARM_VENDABRUTA")).asCurrency();
    const QString vendaArq = centavosTexto(QString::number(vb.roundTo(2, Currency::Rounding::HalfUp).raw() / 100));
    logPDV(cat, QStringLiteral("Etapa 6 -  gr_VersSistPAF = %1 RoudTo = 5.3 CRO:  %2 CROImp: %3 VendaBruta:  %4 "
                               "VendaBrutaImp: %5 CFG_RECOMPORECFINI: %6")
                    .arg(MDConfigFiscal(m).gr_VersSistPAF).arg(croArq).arg(croImp).arg(vendaArq, vendaImp,
                                                                       MDSettings(m).LerConfiguracao(QStringLiteral("CFG_RECOMPORECFINI"))));
    bool confere = vendaArq == vendaImp;
    if (regras53) {
        logPDV(cat, QStringLiteral("Etapa 6.1 - "));
        if (recompor && CROFlexivel) {
            logPDV(cat, QStringLiteral("Etapa 6.2 - "));
            confere = confere && croArq <= croImp;
        } else {
            logPDV(cat, QStringLiteral("Etapa 6.3 - "));
            confere = confere && croArq == croImp;
        }
    } else {
        logPDV(cat, QStringLiteral("Etapa 6.4 - "));
        confere = confere && croArq <= croImp;
    }
    logPDV(cat, QStringLiteral("Etapa 7 - bConfereDados: ") + (confere ? QStringLiteral("True") : QStringLiteral("False")));
    if (!confere)
        return false;

    if (MDConfigFiscal(m).gb_SISTHMLG) {
        logPDV(cat, QStringLiteral("Etapa 8"));
        AtualizarGTServidor(Modelo, false, MDIdentity(m).sNumeroSerieECF, true);
        const GanchosECF &g = GanchosECF::instancia();
        if (versao >= 5.2 && g.gravarMD5RelacaoArquivo)
            g.gravarMD5RelacaoArquivo(Pastas::gravacao(MDIdentity(m), QStringLiteral("RelacaoArquivosPAF.TXT")));
        if (g.carregarECFautorizados)
            g.carregarECFautorizados();
        return true;
    }
    logPDV(cat, QStringLiteral("Etapa 9"));
    QString gt;
    if (!NumeroGT(Modelo, gt))
        return false;
    const bool gravado = arquivo::gravar(ArquivoECFIni(), {arquivo::linha(NumSerie, FormatarGT(gt))});
    logPDV(cat, gravado ? QStringLiteral("Etapa 10 - Arquivo gravado com sucesso")
                        : QStringLiteral("Etapa 10 - Falha ao gravar arquivo"));
    return gravado;
}

} // namespace Untecf
