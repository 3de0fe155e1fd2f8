// The Z reduction: the printer command and the procedure around it, journalled so that a crash
// between the intent and the records is finished at the next start and never issued twice.
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "core/startup/Pastas.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QDir>
#include <cmath>
#include <optional>

namespace Untecf {

MENDRO_REGISTRO_GANCHOS(GanchosReducaoZ)

using namespace interno;

namespace {

const QString Desligada = QStringLiteral("Processo interrompido, Impressora Fiscal desligada ou off-line.");
const QString Emitida = QStringLiteral("Redução Z: emitida com sucesso pelo sistema");
const QString NaoEmitida = QStringLiteral("Redução Z: erro ao emitir pelo sistema");
// The homologation clean-up of the pre-sales of earlier days: always asked for in homologation.
const Recurso kCancelarPreVendas{true, QStringLiteral("O cancelamento das pré-vendas de datas anteriores")};

void aguarde(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto, false, false);
}

void fecharAguarde()
{
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
}

// The printer answers; otherwise the off-line message ends the procedure.
bool ligada(int Modelo)
{
    if (VerificaECFLigado(Modelo))
        return true;
    fecharAguarde();
    aviso(kAtencao, Desligada);
    return false;
}

// Reads the movement date; a valid one is kept in the module and in CADECF. Answers the text
// read and whether it is a date.
struct Movimento
{
    QString texto;
    bool valido = false;
};

Movimento lerMovimento(int Modelo)
{
    TMDCore &m = ModuloAtual();
    Movimento r;
    if (!DataMovimento(Modelo, r.texto, false))
        r.texto.clear();
    const QDate d = Untfuncoes::TextoParaData(r.texto);
    r.valido = d.isValid();
    if (r.valido && d != MDIdentity(m).dtDataMovimentoECF.date()) {
        MDIdentity(m).dtDataMovimentoECF = QDateTime(d, QTime(0, 0));
        if (!AtualizarDataMovimentoECF(MDIdentity(m).sNumeroSerieECF, MDIdentity(m).dtDataMovimentoECF))
            logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("Data do movimento do ECF não gravada em CADECF."));
    }
    return r;
}

void registrarResultado(TMDCore &m, bool emitida)
{
    const QString texto = emitida ? Emitida : NaoEmitida;
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 86, 1, texto);
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ReducaoZ"), texto);
}

// Sales of tables and tab cards still open (homologation mode): any at all, and any opened
// before the store's latest cash date.
struct MesasAbertas
{
    bool existem = false;
    bool antigas = false;
};

MesasAbertas consultarMesas(TMDCore &m)
{
    MesasAbertas r;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 V.VEN_CONTROLE FROM VENDA V "
                                   "LEFT JOIN VENDAMESA VM ON (V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA "
                                   "AND V.VEN_CONTROLE = VM.VEN_CONTROLE) "
                                   "LEFT JOIN VENDACARTAO VC ON (V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                   "AND V.VEN_CONTROLE = VC.VEN_CONTROLE) "
                                   "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('A','P') AND V.VEN_TIPOVENDA IN (3,4) "
                                   "ORDER BY V.VEN_CONTROLE"),
                    ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLojaPadrao}})
            == TMDDatabase::rsOk
        && !ds->Eof())
        r.existem = true;
    if (!r.existem)
        return r;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 V.VEN_CONTROLE FROM VENDA V "
                                   "LEFT JOIN VENDAMESA VM ON (V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA "
                                   "AND V.VEN_CONTROLE = VM.VEN_CONTROLE) "
                                   "LEFT JOIN VENDACARTAO VC ON (V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                   "AND V.VEN_CONTROLE = VC.VEN_CONTROLE) "
                                   "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('A','P') AND V.VEN_TIPOVENDA IN (3,4) "
                                   "AND COALESCE(VM.VME_DTABERTURA, VC.VCA_DTABERTURA) < "
                                   "(SELECT MAX(CX.CAI_DATA) FROM CAIXASITUACAO CX WHERE CX.LOJ_CODIGO = V.LOJ_CODIGO) "
                                   "ORDER BY V.VEN_CONTROLE"),
                    ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLojaPadrao}})
            == TMDDatabase::rsOk
        && !ds->Eof())
        r.antigas = true;
    return r;
}

void imprimirMesasAbertas()
{
    const GanchosReducaoZ &g = GanchosReducaoZ::instancia();
    if (!g.mesasAbertas) {
        aviso(kAtencao, QStringLiteral("O relatório de mesas e contas de cliente abertas ainda não está disponível."));
        return;
    }
    aguarde(QStringLiteral("Aguarde, emitindo Rel. Mesas Abertas..."));
    g.mesasAbertas();
    fecharAguarde();
}

void finalizarMesas()
{
    const GanchosReducaoZ &g = GanchosReducaoZ::instancia();
    if (!g.finalizarMesaCartao) {
        aviso(kAtencao, QStringLiteral("O fechamento das mesas e contas de cliente abertas ainda não está disponível."));
        return;
    }
    aguarde(QStringLiteral("Aguarde, finalizando vendas..."));
    (void)g.finalizarMesaCartao(); // its callers never use the result: each sale reports itself
    fecharAguarde();
}

// The printer's ECF number of this terminal: CADECF by model code, model and firmware; 1 when
// there is none.
int numeroECF(TMDCore &m, int Modelo, const QString &Firmware)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 ECF_ECF FROM CADECF WHERE ECF_CODIGO = :COD AND ECF_MODELO = :MOD "
                                   "AND ECF_VERSAOSB = :VER"),
                    ds, TMDDatabase::ibtPrincipal,
                    {{"COD", Modelo}, {"MOD", QString::number(MDIdentity(m).dDadosECF.ECF_MODELO)}, {"VER", Firmware.trimmed()}})
            == TMDDatabase::rsOk
        && !ds->Eof() && ds->FieldByName(QStringLiteral("ECF_ECF")).asInteger() > 0)
        return int(ds->FieldByName(QStringLiteral("ECF_ECF")).asInteger());
    return 1;
}

QDate ultimaDataCaixa(TMDCore &m)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT MAX(CAI_DATA) AS CAI_DATA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                    ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->Eof())
        return ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    return {};
}

// The printer's COO and GNF before the reduction: the journal's counters.
bool contadores(int Modelo, QString &COO, QString &GNF)
{
    if (!NumeroCupom(Modelo, COO))
        return false;
    if (!NumeroGNF(Modelo, GNF))
        GNF.clear();
    return true;
}

// The journal's list of the steps after the reduction that were done.
const QString kPassosZ = QStringLiteral("PassosReducaoZ");
const QString kPassoDados = QStringLiteral("Dados");
const QString kPassoEnvio = QStringLiteral("Envio");
const QString kPassoArquivo = QStringLiteral("Arquivo");
const QString kPassoCAT52 = QStringLiteral("CAT52");

// The steps the legal rules ask for once the printer answered the reduction: its data captured
// into the database, the Z files sent to the tax authority, the day's legal file.
struct PosReducao
{
    int modelo = 0;
    bool emitida = false;
    QString movimento;                 // the movement date the printer gave before the reduction
    QStringList feitos;                // the steps done
    std::function<bool()> marcar;      // writes `feitos` into the journal
    bool resultadoPendente = false;    // the printer's answer is not in the audit and log rows yet
};

// The journal's mark of an answer not recorded yet: the journal goes on to the steps after the
// reduction before the answer is recorded, so a fall in between records it at the next start, once.
const QString kResultadoPendente = QStringLiteral("ResultadoPendente");

bool gravarPosReducao(TMDCore &m, const PosReducao &p)
{
    OperacaoJournal j(m, EtapaPosReducaoZ, MDIdentity(m).iLojaPadrao, MDIdentity(m).dCAI_DATA);
    j.definir(QStringLiteral("PDV"), QString::number(MDIdentity(m).iPDV_CODIGO));
    j.definir(QStringLiteral("DataMovimento"), p.movimento);
    j.definir(QStringLiteral("Emitida"), p.emitida ? QStringLiteral("S") : QStringLiteral("N"));
    j.definir(kPassosZ, p.feitos.join(QLatin1Char(',')));
    if (p.resultadoPendente)
        j.definir(kResultadoPendente, QStringLiteral("S"));
    return j.registrar();
}

QStringList passosFeitos(const Untmd::tDadosControleOperacao &d)
{
    return d.Operacao.value(kPassosZ).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Runs the steps not done yet, in order, marking each in the journal once done. False when the
// printer went off-line before one of them (told by the off-line message; the rest waits).
// `faltam` names, for the operator, what a step could not make and where to make it.
bool executarPosReducao(TMDCore &m, PosReducao &p, const std::function<void()> &atualizar, QStringList &faltam)
{
    const GanchosReducaoZ &g = GanchosReducaoZ::instancia();
    const int modelo = p.modelo;
    const auto repintar = [&] {
        if (atualizar)
            atualizar();
    };
    auto feito = [&](const QString &passo, const char *ponto) {
        p.feitos << passo;
        if (p.marcar && !p.marcar())
            logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("etapa %1 da Redução Z não registrada no Controle de Operação.").arg(passo));
        PontoQueda::Marcar(ponto);
    };
    // 8. the reduction's data into the database and the Z files to the tax authority
    if (!p.feitos.contains(kPassoDados)) {
        fecharAguarde();
        if (!ligada(modelo))
            return false;
        aguarde(QStringLiteral("Obtendo os dados do ECF..."));
        // Without its reader the data are logged as not obtained, as on any failure.
        const bool obtidos =
            chamarOuAvisar(g.obterDadosSintegra, {false, QStringLiteral("A leitura dos dados da Redução Z")}, modelo, p.emitida)
                .value_or(false);
        MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 86, 1,
                              obtidos ? QStringLiteral("Dados da Redução Z: obtidos com sucesso")
                                      : QStringLiteral("Dados da Redução Z: não obtidos devido a alguma falha"));
        fecharAguarde();
        if (!obtidos)
            faltam << QStringLiteral("os dados da Redução Z (Módulos Fiscais, \"Cons/Lancto de Dados da Redução Z\")");
        feito(kPassoDados, "reducaoz.dados");
    }
    if (!p.feitos.contains(kPassoEnvio)) {
        (void)chamarOuAvisar(g.enviarArquivoReducaoZ, {false, QStringLiteral("O envio dos arquivos da Redução Z")});
        feito(kPassoEnvio, "reducaoz.enviada");
        repintar();
    }
    // 9. the movement file of the printer
    if (!p.feitos.contains(kPassoArquivo)) {
        if (!ligada(modelo))
            return false;
        QString dataZ, horaZ;
        (void)DataHoraReducao(modelo, dataZ, horaZ, false);
        if (!ligada(modelo))
            return false;
        aguarde(QStringLiteral("Aguarde, gerando movimento por ECF..."));
        QString serie, firmware;
        (void)NumSerieVerFirmWare(modelo, serie, firmware, false);
        const int ecf = numeroECF(m, modelo, firmware);
        const QDate diaZ = Untfuncoes::TextoParaData(p.movimento);
        // The legal file of the day: the program's rules ask for it after every reduction.
        bool arquivoGerado = true;
        QString arquivo;
        if (std::round(MDConfigFiscal(m).gr_VersSistPAF * 10) / 10 < 5.4) {
            if (diaZ.isValid())
                arquivoGerado =
                    chamarOuAvisar(g.movimentoPorECF, {true, QStringLiteral("O arquivo de Movimento por ECF")}, ecf, diaZ, diaZ);
            arquivo = QStringLiteral("o arquivo de Movimento por ECF de %1 (Módulos Fiscais, \"Movimento por ECF\")")
                          .arg(diaZ.toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            const QDate caixa = ultimaDataCaixa(m);
            if (caixa.isValid())
                arquivoGerado =
                    chamarOuAvisar(g.gerarRegistroPAFECF, {true, QStringLiteral("O Registro do PAF-ECF da Redução Z")}, caixa, caixa);
            arquivo = QStringLiteral("o arquivo de Registros do PAF-ECF de %1 (Menu Fiscal, \"Registros do PAF-ECF\")")
                          .arg(caixa.toString(QStringLiteral("dd/MM/yyyy")));
        }
        if (!arquivoGerado) {
            logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("o arquivo legal do dia não foi gerado."));
            faltam << arquivo;
        }
        fecharAguarde();
        feito(kPassoArquivo, "reducaoz.arquivo");
        repintar();
    }
    // 10. the CAT-52 file of the reduction's day, when the store makes it at each reduction: a
    // step of its own, so that a reduction finished at start makes it too, or says it is missing.
    if (!p.feitos.contains(kPassoCAT52)) {
        if (p.emitida && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_EXPARQCAT52AUTO")).toUpper() == QLatin1String("S")
            && p.movimento != QLatin1String("00/00/00")) {
            if (!ligada(modelo))
                return false;
            const QDate diaZ = Untfuncoes::TextoParaData(p.movimento);
            const QDate dia = diaZ.isValid() ? diaZ : QDate::currentDate();
            const QString pasta = Pastas::gravacao(MDIdentity(m), QStringLiteral("CAT-52")) + QLatin1Char('/');
            if (!GerarRegistrosCAT52(pasta, modelo, MDIdentity(m).sNumeroSerieECF, dia, dia)) {
                logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("o arquivo CAT-52 do dia não foi gerado."));
                faltam << QStringLiteral("o arquivo CAT-52 de %1 (Módulos Fiscais, \"Arquivo Portaria CAT-52\")")
                              .arg(dia.toString(QStringLiteral("dd/MM/yyyy")));
            }
        }
        feito(kPassoCAT52, "reducaoz.cat52");
        repintar();
    }
    return true;
}

} // namespace

DadosDiaECF LerDadosDiaECF(int Modelo)
{
    DadosDiaECF d;
    QString hora;
    if (!DataHoraImpressora(Modelo, d.DataECF, hora, true))
        return d;
    d.Lidos = 1;
    if (!DataMovimento(Modelo, d.DataMovimento, true))
        return d;
    d.Lidos = 2;
    if (!DataHoraReducao(Modelo, d.DataUltimaZ, d.HoraUltimaZ, true))
        return d;
    d.Lidos = 3;
    if (!DiaAbertoECF(Modelo, d.DiaAberto))
        return d;
    d.Lidos = 4;
    if (!ZPendente(Modelo, d.ZPendente))
        return d;
    d.Lidos = 5;
    return d;
}

QString MensagemReducaoZ(const DadosDiaECF &Dados)
{
    const QString pergunta = QStringLiteral("\rDeseja realmente emitir a redução Z?");
    if (Dados.Lidos < 5)
        return pergunta;
    if (!Dados.ZPendente && Dados.DataECF == Dados.DataMovimento)
        return QStringLiteral("Se a redução Z for realizada, NÃO será mais possível operar a impressora no dia \r")
             + Dados.DataMovimento + QLatin1Char('.');
    if (Untfuncoes::ValidarData(Dados.DataMovimento, false))
        return pergunta;
    // a date that does not convert counts as day 0 (30/12/1899), so the day after is 31/12/1899
    QDate ultima = Untfuncoes::TextoParaData(Dados.DataUltimaZ);
    if (!ultima.isValid())
        ultima = QDate(1899, 12, 30);
    return QStringLiteral("Se a redução Z for realizada NÃO será mais possível operar a impressora no dia \r")
         + ultima.addDays(1).toString(QStringLiteral("dd/MM/yy")) + QLatin1Char('.');
}

bool ReducaoZ(int Modelo, const QDateTime &Momento)
{
    if (!chamadaValidada(false, true, false, false))
        return false;
    const bool ok = chamar(Operacao::ReducaoZ, Modelo, [&](DriverECF &d) {
        return d.ReducaoZ(Momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    });
    if (ok)
        MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 86, 4, QString());
    return ok;
}

void EmitirReducaoZ(const std::function<void()> &AtualizarForm)
{
    TMDCore &m = ModuloAtual();
    const int modelo = MDIdentity(m).iECF;
    const GanchosReducaoZ &g = GanchosReducaoZ::instancia();
    const auto atualizar = [&] {
        DriverAmbiente::instancia().AtualizarTela();
        if (AtualizarForm)
            AtualizarForm();
    };

    // 1. permission
    if (Untfuncoes::FiltrarUsuario(MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, QStringLiteral("mnuECFReducaoZ"), true) < 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    // 2. the operator confirms on the printer's own view of the day
    if (!g.confirmar) {
        aviso(kAtencao, QStringLiteral("A confirmação da Redução Z não está disponível."));
        return;
    }
    if (!g.confirmar(true))
        return;
    atualizar();

    // 3. open tables and tab cards (homologation mode)
    MesasAbertas mesas;
    bool diaAbertoAntes = false;
    if (MDConfigFiscal(m).gb_SISTHMLG) {
        mesas = consultarMesas(m);
        const auto diaAberto = [&]() -> std::optional<bool> {
            if (!ligada(modelo))
                return std::nullopt;
            QString data, hora;
            bool aberto = false;
            if (DataHoraImpressora(modelo, data, hora, false) && DiaAbertoECF(modelo, aberto)) {
                diaAbertoAntes = aberto;
                return aberto;
            }
            return false;
        };
        if (mesas.existem) {
            const auto aberto = diaAberto();
            if (!aberto)
                return;
            if (*aberto)
                imprimirMesasAbertas();
        }
        if (mesas.antigas) {
            const auto aberto = diaAberto();
            if (!aberto)
                return;
            if (*aberto)
                finalizarMesas();
        }
        atualizar();
    }

    // 4. the movement date before the reduction
    if (!ligada(modelo))
        return;
    aguarde(QStringLiteral("Aguarde, processando..."));
    Movimento mov = lerMovimento(modelo);
    bool semMovimento = !mov.valido;

    // 5. a Daruma matrix printer reduces only an open day
    if (modelo == 1 && !MDIdentity(m).dDadosECF.ECF_MFD && semMovimento) {
        fecharAguarde();
        liberarEntrada();
        if (!Untfuncoes::Confirmar(QStringLiteral("Para emitir uma Redução Z neste ECF é necessário antes fazer a Abertura de "
                                                  "Dia no ECF.\rDeseja fazer agora ? ")))
            return;
        if (!ligada(modelo))
            return;
        aguarde(QStringLiteral("Aguarde, abrindo o dia no ECF..."));
        const bool aberto = AberturaDoDia(modelo, QStringLiteral("0.00"), QStringLiteral("DINHEIRO"));
        fecharAguarde();
        if (!aberto || !ligada(modelo))
            return;
        mov = lerMovimento(modelo);
        semMovimento = !mov.valido;
        aguarde(QStringLiteral("Aguarde, emitindo a Redução Z..."));
    }

    // 6. homologation: pre-sales of earlier days
    if (MDConfigFiscal(m).gb_SISTHMLG && VerificaECFLigado(modelo)) {
        const Movimento atual = lerMovimento(modelo);
        if (atual.valido)
            (void)chamarOuAvisar(g.cancelarPreVendaDatasAnteriores, kCancelarPreVendas,
                                 Untfuncoes::TextoParaData(atual.texto).addDays(-1));
    }

    // 7. the reduction, journalled first
    aguarde(QStringLiteral("Aguarde, emitindo a Redução Z..."));
    if (!ligada(modelo))
        return;
    const Movimento movReducao = lerMovimento(modelo);
    (void)SalvarDadosUltimaReducaoZ(modelo); // only the printers that keep it answer true
    QString coo, gnf;
    if (!contadores(modelo, coo, gnf)) {
        fecharAguarde();
        aviso(kAtencao, Desligada);
        return;
    }
    if (MDJournal(m).ExisteControleOperacao())
        logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("Controle de Operação anterior guardado em: ") + MDJournal(m).ArquivarControleOperacao());
    OperacaoJournal intencao(m, EtapaReducaoZ, MDIdentity(m).iLojaPadrao, MDIdentity(m).dCAI_DATA);
    intencao.definir(QStringLiteral("PDV"), QString::number(MDIdentity(m).iPDV_CODIGO));
    intencao.definir(QStringLiteral("DataMovimento"), movReducao.texto);
    intencao.documentos(coo, gnf, {QStringLiteral("ReducaoZ")});
    if (!intencao.registrar()) {
        fecharAguarde();
        return; // told by the journal; the printer was not driven
    }
    PontoQueda::Marcar("reducaoz.intencao");
    const bool emitida = ReducaoZ(modelo, QDateTime::currentDateTime());
    PontoQueda::Marcar("reducaoz.emitida");
    QString cooDepois;
    const bool cooLido = NumeroCupom(modelo, cooDepois);
    // Issued, or refused with the COO where it was: the printer answered, and the intent gives
    // way to the steps that follow it.
    const bool confirmada = emitida || (cooLido && cooDepois.toLongLong() == coo.toLongLong());
    if (!confirmada)
        logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("a impressora não confirmou a Redução Z: a intenção fica para a "
                                                         "recuperação na próxima entrada."));

    // 8 and 9: what the reduction owes the legal rules, each step marked in the journal as it is
    // done, so that a fall (or a printer gone off-line) leaves the rest to the next start.
    // The answer is recorded once the journal holds it: a fall before the record leaves it to the
    // next start, and one after it never records it again.
    PosReducao pos{.modelo = modelo, .emitida = emitida, .movimento = movReducao.texto, .feitos = {}, .marcar = {},
                   .resultadoPendente = confirmada};
    if (confirmada) {
        pos.marcar = [&m, &pos] { return gravarPosReducao(m, pos); };
        if (!pos.marcar()) {
            // The intent must not outlive the printer's answer (a next start would record the
            // reduction twice): it goes, and the steps run now without a journal.
            logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("as etapas seguintes à Redução Z não foram registradas no Controle de Operação."));
            (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there
            pos.marcar = {};
            pos.resultadoPendente = false;
        }
    } else {
        // The intent stays for the recovery, which also learns which of the steps were done.
        pos.marcar = [&intencao, &pos] {
            intencao.definir(kPassosZ, pos.feitos.join(QLatin1Char(',')));
            return intencao.registrar();
        };
    }
    PontoQueda::Marcar("reducaoz.respondida");
    registrarResultado(m, emitida);
    if (pos.resultadoPendente) {
        pos.resultadoPendente = false;
        if (!pos.marcar())
            logPDV(QStringLiteral("ReducaoZ"), QStringLiteral("o registro da Redução Z não foi marcado no Controle de Operação."));
    }
    if (emitida)
        (void)SalvarDadosUltimaReducaoZ(modelo);
    PontoQueda::Marcar("reducaoz.gravada");
    atualizar();
    QStringList faltam;
    const bool completa = executarPosReducao(m, pos, atualizar, faltam);
    if (completa && confirmada)
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next start finds every step done
    if (!completa)
        return;
    const QDate diaZ = Untfuncoes::TextoParaData(movReducao.texto);

    // 11. homologation: what waited for the day to be closed
    if (MDConfigFiscal(m).gb_SISTHMLG) {
        if (mesas.existem && !diaAbertoAntes)
            imprimirMesasAbertas();
        if (mesas.antigas && !diaAbertoAntes)
            finalizarMesas();
        if (diaZ.isValid())
            (void)chamarOuAvisar(g.cancelarPreVendaDatasAnteriores, kCancelarPreVendas, diaZ.addDays(-1));
    }

}

QuedaReducaoZ TratarQuedaReducaoZ(TMDCore &m, bool ExibirMsg)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return QuedaReducaoZ::Nenhuma;
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return QuedaReducaoZ::Nenhuma; // kept in the log folder and told by the reading
    const int etapa = d.Etapa.toInt();
    if (etapa != EtapaReducaoZ && etapa != EtapaPosReducaoZ)
        return QuedaReducaoZ::Nenhuma;
    TMDCore &md = ModuloAtual();
    const int modelo = MDIdentity(md).iECF;
    const auto log = [&](const QString &t) { MDLogs(md).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("TratarQuedaReducaoZ: ") + t); };
    const auto semImpressora = [&] {
        log(QStringLiteral("impressora fiscal sem resposta; a intenção fica para a próxima entrada"));
        if (ExibirMsg)
            aviso(kAtencao, QStringLiteral("O sistema foi interrompido durante a Redução Z. Para continuar, o sistema precisa "
                                          "fazer comunicação com a impressora fiscal."));
        return QuedaReducaoZ::Pendente;
    };
    PosReducao pos{.modelo = modelo,
                   .emitida = d.Operacao.value(QStringLiteral("Emitida")) != QLatin1String("N"),
                   .movimento = d.Operacao.value(QStringLiteral("DataMovimento")),
                   .feitos = passosFeitos(d),
                   .marcar = {},
                   .resultadoPendente = d.Operacao.value(kResultadoPendente) == QLatin1String("S")};
    pos.marcar = [&md, &pos] { return gravarPosReducao(md, pos); };
    if (etapa == EtapaReducaoZ) {
        QString coo;
        if (!NumeroCupom(modelo, coo))
            return semImpressora();
        RecuperacaoJournal::Situacao s;
        if (!RecuperacaoJournal::Comparar(d, coo, s)) {
            log(QStringLiteral("COO %1 não corresponde ao da intenção; Controle de Operação guardado em: %2")
                    .arg(coo, MDJournal(m).ArquivarControleOperacao()));
            if (ExibirMsg)
                aviso(kAtencao, QStringLiteral("A Redução Z interrompida não pôde ser conferida com a impressora fiscal. "
                                              "Verifique a última Redução Z na impressora."));
            return QuedaReducaoZ::Pendente;
        }
        if (!s.impressos.contains(QStringLiteral("ReducaoZ"))) {
            (void)MDJournal(m).ExcluirControleOperacao();
            log(QStringLiteral("a Redução Z não foi emitida"));
            if (ExibirMsg)
                aviso(kAtencao, QStringLiteral("A Redução Z foi interrompida e não foi emitida pela impressora fiscal. "
                                              "Emita-a novamente."));
            return QuedaReducaoZ::NaoEmitida;
        }
        // the printer issued it: the journal goes on to the steps that follow the reduction, with
        // its records still to write, and the printer is not driven again
        pos.emitida = true;
        pos.resultadoPendente = true;
        if (!pos.marcar()) {
            log(QStringLiteral("a Redução Z foi emitida (COO %1), mas as etapas seguintes não puderam ser registradas").arg(coo));
            return QuedaReducaoZ::Pendente;
        }
        log(QStringLiteral("a Redução Z foi emitida (COO %1)").arg(coo));
    }
    if (pos.resultadoPendente) {
        // The printer's answer, recorded once: the journal forgets it right after.
        if (pos.emitida)
            MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 86, 4, QString());
        registrarResultado(md, pos.emitida);
        pos.resultadoPendente = false;
        if (!pos.marcar()) {
            log(QStringLiteral("o registro da Redução Z não foi marcado no Controle de Operação"));
            return QuedaReducaoZ::Pendente;
        }
        log(QStringLiteral("registros da Redução Z gravados"));
    }
    // What the reduction left: finished now, each step once.
    if (!VerificaECFLigado(modelo))
        return semImpressora();
    QStringList faltam;
    if (!executarPosReducao(md, pos, {}, faltam)) {
        log(QStringLiteral("impressora fiscal sem resposta durante as etapas seguintes à Redução Z; elas ficam para a próxima entrada"));
        return QuedaReducaoZ::Pendente;
    }
    (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next start finds every step done
    log(QStringLiteral("etapas seguintes à Redução Z concluídas: %1").arg(pos.feitos.join(QStringLiteral(", "))));
    if (!faltam.isEmpty()) {
        // The operator makes by hand what the steps could not: told whatever the caller asked.
        const QString texto = (pos.emitida ? QStringLiteral("A Redução Z foi emitida, mas ainda falta gerar %1.")
                                           : QStringLiteral("Depois da Redução Z não emitida ainda falta gerar %1."))
                                  .arg(faltam.join(QStringLiteral(" e ")));
        log(texto);
        aviso(kAtencao, texto);
    }
    return QuedaReducaoZ::Concluida;
}

} // namespace Untecf
