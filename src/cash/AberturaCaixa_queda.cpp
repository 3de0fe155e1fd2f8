// Recovery of a cash opening interrupted after its intent was journalled.
#include "cash/AberturaCaixa.h"
#include "cash/ECFCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/journal/OperacaoJournal.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"

#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

void logQuedaAbertura(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("TratarQuedaAbertura: ") + texto);
}

const QString MSG_ABERTURA = QStringLiteral("O sistema foi interrompido durante a abertura do caixa. Para continuar, o sistema "
                                            "precisa fazer comunicação com a impressora fiscal.");

Untfuncoes::QuedaAbertura pendente(TMDCore &m, bool exibir, const QString &texto)
{
    logQuedaAbertura(m, texto);
    if (exibir)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), MSG_ABERTURA);
    return Untfuncoes::QuedaAbertura::Pendente;
}

// The lock file of the interrupted opening goes when the process that took it on this machine
// is gone; one held by a live process (or another machine) stays.
void liberarTrava(TMDCore &m, int pdv)
{
    if (MDIdentity(m).sPathINI.isEmpty())
        return;
    const QString arquivo = AberturaCaixa::ArquivoTrava(MDIdentity(m).sPathINI, pdv);
    if (!QFile::exists(arquivo))
        return;
    QLockFile trava(arquivo);
    qint64 pid = 0;
    QString maquina, programa;
    const bool lida = trava.getLockInfo(&pid, &maquina, &programa);
    const bool desta = lida && (maquina.isEmpty() || maquina == QSysInfo::machineHostName());
    const bool morto = desta && pid > 0 && pid != qint64(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    if (lida && !morto) {
        logQuedaAbertura(m, QStringLiteral("trava mantida (em uso): ") + arquivo);
        return;
    }
    // An unreadable lock file was cut while being written by the process that crashed.
    if (trava.removeStaleLockFile() || QFile::remove(arquivo))
        logQuedaAbertura(m, QStringLiteral("trava liberada: ") + arquivo);
}

bool jaGravada(TMDCore &m, const Untmd::tDadosControleOperacao &d, bool &gravada)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA "
                                   "AND CAI_ABERTURA = :ABE"),
                    ds, 1,
                    {{"LOJ", d.LOJ_CODIGO.toInt()},
                     {"PDV", d.Operacao.value(QStringLiteral("PDV")).toInt()},
                     {"DATA", QDate::fromString(d.CAI_DATA, QStringLiteral("yyyy/MM/dd"))},
                     {"ABE", d.Operacao.value(QStringLiteral("CAI_ABERTURA")).toInt()}})
        != TMDDatabase::rsOk)
        return false;
    gravada = !ds->IsEmpty();
    return true;
}

} // namespace

namespace Untfuncoes {

QuedaAbertura TratarQuedaAbertura(TMDCore &m, bool ExibirMsg)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return QuedaAbertura::Nenhuma;
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return QuedaAbertura::Descartada; // kept in the log folder and told by the reading
    if (d.Etapa.toInt() != EtapaAberturaCaixa)
        return QuedaAbertura::Nenhuma; // a sale's step: the sale recovery's
    const int pdv = d.Operacao.value(QStringLiteral("PDV")).toInt();
    logQuedaAbertura(m, QStringLiteral("abertura %1 do PDV %2 em %3, documentos %4, impressos %5, COO anterior %6")
                 .arg(d.Operacao.value(QStringLiteral("CAI_ABERTURA")))
                 .arg(pdv)
                 .arg(d.CAI_DATA, d.Operacao.value(QStringLiteral("Documentos")), d.Operacao.value(QStringLiteral("Impressos")),
                      d.Operacao.value(QStringLiteral("COOAnterior"))));

    bool gravada = false;
    if (!jaGravada(m, d, gravada))
        return pendente(m, ExibirMsg, QStringLiteral("falha na leitura do caixa"));
    if (gravada) {
        logQuedaAbertura(m, QStringLiteral("a abertura já estava gravada"));
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next recovery finds the rows again
        liberarTrava(m, pdv);
        return QuedaAbertura::Concluida;
    }

    ECFCaixa &ecf = ECFCaixa::atual();
    RecuperacaoJournal::Contadores agora;
    if (!ecf.Contadores(agora))
        return pendente(m, ExibirMsg, QStringLiteral("impressora fiscal sem resposta"));
    const QString &coo = agora.COO;
    const QString &gnf = agora.GNF;
    logQuedaAbertura(m, QStringLiteral("COO do ECF = %1, GNF do ECF = %2, GNF anterior = %3, venda bruta = %4, anterior = %5")
                 .arg(coo, gnf, d.Operacao.value(QStringLiteral("GNFAnterior")), agora.VendaBruta,
                      d.Operacao.value(QStringLiteral("VendaBrutaAnterior"))));
    RecuperacaoJournal::Situacao s;
    if (!RecuperacaoJournal::Comparar(d, agora, s)) {
        // Another document was printed since: what this opening printed cannot be told. The
        // journal is kept in the log folder for the support staff; nothing is printed or stored.
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        logQuedaAbertura(m, QStringLiteral("contadores não conferem com o Controle de Operação; arquivo guardado em: ") + guardado);
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"),
                     QStringLiteral("Os contadores da impressora fiscal não conferem com a abertura de caixa interrompida. "
                                    "Confira a abertura do caixa e a fita da impressora fiscal."));
        liberarTrava(m, pdv);
        return QuedaAbertura::Descartada;
    }
    // The legal records of the documents printed before the crash (the facade writes them right
    // after printing, so a crash in between leaves them out).
    if (!RegistrarDocumentosImpressos(m, ecf, d, s, gnf))
        return pendente(m, ExibirMsg, QStringLiteral("registro ECFR06 não gravado"));
    if (s.impressos.isEmpty()) {
        logQuedaAbertura(m, QStringLiteral("nada foi impresso; a abertura não foi feita"));
        (void)MDJournal(m).ExcluirControleOperacao();
        liberarTrava(m, pdv);
        return QuedaAbertura::Descartada;
    }
    if (!s.faltam.isEmpty()) {
        // The journal moves on first, so a crash while printing the rest never prints it twice.
        RecuperacaoJournal::Avancar(d, coo, gnf, s.agora);
        if (!MDJournal(m).GravarControleOperacao(d, QStringLiteral("TratarQuedaAbertura")))
            return pendente(m, ExibirMsg, QStringLiteral("o Controle de Operação não pôde ser gravado"));
        for (const QString &doc : s.faltam) {
            if (doc != QLatin1String("Suprimento"))
                return pendente(m, ExibirMsg, QStringLiteral("documento inesperado: ") + doc);
            bool valorOk = false;
            const Currency valor = Currency::fromString(d.Operacao.value(QStringLiteral("CAI_VLRINICIAL")), &valorOk);
            QString cooSuprimento;
            if (!valorOk || !ecf.Suprimento(valor.format(QStringLiteral("########0.00")), QStringLiteral("DINHEIRO"), cooSuprimento))
                return pendente(m, ExibirMsg, QStringLiteral("o suprimento não foi impresso"));
            logQuedaAbertura(m, QStringLiteral("suprimento impresso, COO = ") + cooSuprimento);
        }
    }
    PontoQueda::Marcar("abertura.recuperada");
    AtualizarEstPosicaoDiaAnt(m, d.LOJ_CODIGO.toInt());
    AberturaCaixa abertura(&m);
    if (!abertura.GravarRecuperacao(d))
        return pendente(m, ExibirMsg, QStringLiteral("falha ao gravar a abertura no banco de dados"));
    logQuedaAbertura(m, QStringLiteral("abertura gravada"));
    (void)MDJournal(m).ExcluirControleOperacao();
    liberarTrava(m, pdv);
    return QuedaAbertura::Concluida;
}

} // namespace Untfuncoes
