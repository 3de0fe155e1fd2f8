// The registered-printer check run before every fiscal operation: serial number, clock and
// movement date, grand total and the Z files still unsent.
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivo.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_interno.h"

#include "core/ParteAtual.h"
#include "core/ParteModulo.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"

#include <QFile>
#include <QSet>
#include <cmath>

namespace Untecf {

using namespace interno;

namespace {

const QString Categoria = QStringLiteral("ValidacaoECF");

// The serials whose COO this module found in step with its records: checked once per start.
struct ContinuidadeCOO : ParteModulo
{
    explicit ContinuidadeCOO(TMDCore &) {}
    QSet<QString> conferidos;
};

// The highest COO the legal records hold for the printer (its other documents and its coupons'
// payments); 0 with none. False when the records could not be read (shown by the database layer).
bool ultimoCOORegistrado(TMDCore &m, const QString &serie, qint64 &coo)
{
    coo = 0;
    const SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", Untfuncoes::AcertaTexto(serie, QLatin1Char('E'), 20)}};
    for (const QString &sql : {QStringLiteral("SELECT MAX(CAST(R06_COO AS BIGINT)) AS COO FROM ECFR06 WHERE LOJ_CODIGO = :LOJ "
                                              "AND R06_NUMFABRICACAO = :SERIE"),
                               QStringLiteral("SELECT MAX(CAST(R07_COO AS BIGINT)) AS COO FROM ECFR07 WHERE LOJ_CODIGO = :LOJ "
                                              "AND R07_NUMFABRICACAO = :SERIE")}) {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            return false;
        if (!ds->IsEmpty())
            coo = qMax(coo, ds->FieldByName(QStringLiteral("COO")).asInteger());
    }
    return true;
}

// A printer's COO never goes back: one below the last recorded says the records were made with
// another memory. The registered-printer check does not refuse for it (the serial number and the
// grand total are what it judges); the terminal's log notes it for support, once per start.
void conferirSequenciaCOO(TMDCore &m, int Modelo, const QString &serie)
{
    ContinuidadeCOO &c = parteDe<ContinuidadeCOO>(m);
    const QString chave = serie.trimmed();
    if (c.conferidos.contains(chave))
        return;
    qint64 registrado = 0;
    if (!ultimoCOORegistrado(m, chave, registrado))
        return; // not judged: the database layer told why
    QString cooTexto;
    // A printer without records has nothing to keep up with (and a new one's COO 0 is not asked).
    if (registrado > 0 && !NumeroCupom(Modelo, cooTexto))
        return;
    c.conferidos.insert(chave);
    const qint64 coo = cooTexto.trimmed().toLongLong();
    if (registrado > 0 && coo < registrado)
        logPDV(Categoria, QStringLiteral("ValidarECF: COO do ECF (%1) menor que o último registrado (%2).").arg(coo).arg(registrado));
}

} // namespace

bool ValidarECF(int Modelo, QString &NumSerie, QString &DataMovimento, bool ValidarDataMovimento, bool SemEfeito,
                bool ValidarArquivosZ, bool MenuFiscal)
{
    Q_UNUSED(SemEfeito);
    TMDCore &m = ModuloAtual();
    const QString caminho = MDConfigFiscal(m).gb_SISTHMLG ? ArquivoECFIniServidor() : ArquivoECFIni();
    bool resultado = false;
    NumSerie.clear();

    QString serie;
    if (!NumeroSerie(Modelo, serie, false))
        return false;
    NumSerie = serie;

    if (MDIdentity(m).iNumeroECF <= 0) {
        QString numero;
        if (NumeroECF(Modelo, numero)) {
            bool ok = false;
            const int n = numero.trimmed().toInt(&ok);
            MDIdentity(m).iNumeroECF = ok ? n : 0;
        }
    }
    if (MDIdentity(m).iVEN_CRZ <= 0) {
        int crz = 0;
        if (ObterCRZ(MDIdentity(m).iECF, crz, true))
            MDIdentity(m).iVEN_CRZ = crz;
    }

    const auto naoRegistrado = [&](bool comModelo) {
        logPDV(Categoria, QStringLiteral("ValidarECF: ECF não registrado. Arquivo inexistente: ") + caminho
                              + (comModelo ? QStringLiteral(". ECF = ") + QString::number(Modelo) : QString()));
    };

    if (Modelo <= 0 || !QFile::exists(caminho)) {
        naoRegistrado(true);
        if (MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO)
            MDIdentity(m).iERROECF = 1;
        else
            aviso(QStringLiteral("AVISO"), Untfuncoes::TextoErroECF(1, QString()));
    } else {
        int passagem = 0;
        bool recompostoSemLinha = false;
        for (;;) {
            // An unreadable or cut file is reported at once: waiting does not mend it.
            QStringList linhas;
            if (!arquivo::lerOuAvisar(caminho, linhas))
                return false;
            QString linha;
            if (!MDConfigFiscal(m).gb_SISTHMLG) {
                linha = linhas.isEmpty() ? QString() : linhas.first();
            } else {
                bool achou = false;
                for (const QString &l : linhas)
                    if (arquivo::serieDe(l).trimmed() == serie.trimmed()) {
                        linha = l;
                        achou = true;
                        break;
                    }
                if (!achou) {
                    if (!recompostoSemLinha) {
                        recompostoSemLinha = true;
                        // the file is read again: what it holds then decides
                        (void)RecomporArquivoECF(MDIdentity(m).iECF, serie, false);
                        continue;
                    }
                    logPDV(Categoria, QStringLiteral("ValidarECF: ECF não registrado. Arquivo inexistente: ") + caminho);
                    if (MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO) {
                        MDIdentity(m).iERROECF = 1;
                        return false;
                    }
                    liberarEntrada();
                    if (MenuFiscal)
                        return true;
                    Untfuncoes::Mensagem(QStringLiteral("AVISO"), Untfuncoes::TextoErroECF(1, QString()));
                    return false;
                }
            }

            const QString serieArquivo = arquivo::serieDe(linha).trimmed();
            const QString gtArquivo = arquivo::gtDe(linha);
            if (serieArquivo != serie.trimmed()) {
                logPDV(Categoria, QStringLiteral("ValidarECF: OPERAÇÃO NÃO REALIZADA. Número de Série do ECF (") + serie
                                      + QStringLiteral(") diferente do arquivo (") + serieArquivo + QLatin1Char(')'));
                if (MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO) {
                    MDIdentity(m).iERROECF = 2;
                    resultado = false;
                } else {
                    liberarEntrada();
                    if (MenuFiscal)
                        return true;
                    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), Untfuncoes::TextoErroECF(2, QString()));
                    resultado = false;
                }
            } else {
                conferirSequenciaCOO(m, Modelo, serie);
                resultado = MDIdentity(m).bNaoValidarDatasECF || ValidarDataHora(Modelo, ValidarDataMovimento, DataMovimento);
            }

            if (MDIdentity(m).sNumeroSerieECF.trimmed().isEmpty())
                MDIdentity(m).sNumeroSerieECF = serie;
            ++passagem;

            // a model whose grand total is not read (the restaurant printer) leaves the text empty:
            // there is nothing to compare it with
            QString gt;
            if (resultado && NumeroGT(Modelo, gt) && !gt.trimmed().isEmpty()) {
                const QString gtImpressora = FormatarGT(gt);
                if (gtImpressora.trimmed() != gtArquivo.trimmed()) {
                    if (passagem == 1) {
                        // the file is read again: the second pass refuses if it still differs
                        (void)RecomporArquivoECF(MDIdentity(m).iECF, serie, true);
                        continue;
                    }
                    if (PDVAtualizarGTMarcado()) {
                        logPDV(Categoria, QStringLiteral("ValidarECF: GT do ECF (") + gtImpressora
                                              + QStringLiteral(") diferente do arquivo (") + gtArquivo
                                              + QStringLiteral("). PDV_ATUALIZARGT = S. O sistema tentará atualizar o GT "
                                                               "automaticamente."));
                        if (!AtualizarGT(Modelo, false))
                            logPDV(Categoria, QStringLiteral("ValidarECF: GT não atualizado; o PDV continua marcado."));
                    } else {
                        logPDV(Categoria, QStringLiteral("ValidarECF: OPERAÇÃO NÃO REALIZADA. GT do ECF (") + gtImpressora
                                              + QStringLiteral(") diferente do arquivo (") + gtArquivo + QLatin1Char(')'));
                        if (MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO) {
                            MDIdentity(m).iERROECF = 2;
                            resultado = false;
                        } else {
                            liberarEntrada();
                            if (MenuFiscal)
                                return true;
                            if (!MDConfigFiscal(m).gb_SISTHMLG
                                && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_ECFVALIDARGT")).trimmed().toUpper()
                                       == QLatin1String("N")) {
                                if (!AtualizarGT(Modelo, false))
                                    logPDV(Categoria, QStringLiteral("ValidarECF: GT não atualizado (CFG_ECFVALIDARGT = N)."));
                                return true;
                            }
                            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                                 QStringLiteral("OPERAÇÃO NÃO REALIZADA. O totalizador geral registrado "
                                                                "não confere com o da impressora fiscal."));
                            resultado = false;
                        }
                    }
                }
            }
            break;
        }
    }

    if (ValidarArquivosZ && !MenuFiscal) {
        int quantidade = 0;
        QString mensagem;
        if (Untpafecf::ReducaoZPendenteEnvio(quantidade, mensagem) && quantidade >= 10) {
            aviso(QStringLiteral("ATENÇÃO"), mensagem);
            return false;
        }
    }
    return resultado;
}

bool ValidacaoECF(bool PerguntarNovamente, bool SemEfeito)
{
    for (;;) {
        QString serie, data;
        const bool r = ValidarECF(MDIdentity->iECF, serie, data, false, SemEfeito, true, false);
        if (r || !PerguntarNovamente)
            return r;
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja tentar novamente?")))
            return r;
    }
}

} // namespace Untecf
