/*
 * Looks up, locks and journals one cash movement, while the derived kinds supply their table
 * names, texts and stores. AnalisarControle sorts a typed number into a new entry, an existing one
 * or a refusal, and fills the public fields that the screens show. A reversal passes
 * confirmarEstorno. Before a fiscal document is printed, registrarIntencao must have returned
 * true; if the printing then fails, impressaoFalhou decides whether that journal entry is closed
 * or left for the recovery.
 */
#include "cash/CashMovementEntry.h"

#include "cash/ECFCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "kit/access/TfrmAutorizar.h"

// A null md falls back to the current module, so m_md is a valid reference for the whole life of
// the entry.
CashMovementEntry::CashMovementEntry(TMDCore *md, Descricao descricao)
    : m_md(md ? *md : ModuloAtual()), m_descricao(std::move(descricao))
{
}

CashMovementEntry::~CashMovementEntry() = default;

void CashMovementEntry::mensagem(const QString &texto)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
}

bool CashMovementEntry::consultar(int Numero, Consulta &c)
{
    const Descricao &d = m_descricao;
    c = Consulta{};
    DataSetPtr ds;
    // Column and table names cannot be bound as parameters, so they come from Descricao through
    // arg(); the store, date and number are bound.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT CAI_ABERTURA, PDV_CODIGO, %1, %2, %3 FROM %4 "
                                      "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND %5 = :N")
                           .arg(d.VALOR, d.HISTORICO, d.CANCELADO, d.TABELA, d.CONTROLE),
                       ds, 1, {{"LOJ", MDIdentity(m_md).iLojaPadrao}, {"DATA", MDIdentity(m_md).dCAI_DATA}, {"N", Numero}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    c.CAI_ABERTURA = int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
    c.PDV_CODIGO = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
    c.VALOR = ds->FieldByName(d.VALOR).asCurrency();
    c.HISTORICO = ds->FieldByName(d.HISTORICO).asString();
    c.CANCELADO = ds->FieldByName(d.CANCELADO).asString();
    return true;
}

// Checks run from cheap to costly: the number, the look-up, the question, the terminal, the
// opening, and the row lock last. Text such as "abc", "0" or "-3" is Invalido and resets controle
// to 0; the refusals before the lock leave the fields as they were.
CashMovementEntry::Analise CashMovementEntry::AnalisarControle(const QString &Texto, bool Perguntar)
{
    bool ok = false;
    const int numero = Texto.trimmed().toInt(&ok);
    if (!ok || numero <= 0) {
        mensagem(QStringLiteral("Controle inválido."));
        controle = 0;
        return Analise::Invalido;
    }
    Consulta c;
    if (!consultar(numero, c))
        return novo(numero);
    if (Perguntar && !Untfuncoes::Confirmar(m_descricao.jaExiste + QString::number(numero) + m_descricao.visualizar))
        return Analise::Recusado;
    if (c.PDV_CODIGO != MDIdentity(m_md).iPDV_CODIGO) {
        mensagem(QStringLiteral("Lançamento realizado em outro PDV."));
        return Analise::Recusado;
    }
    if (c.CAI_ABERTURA != MDIdentity(m_md).iCAI_ABERTURA) {
        mensagem(QStringLiteral("Lançamento realizado em outra abertura de caixa."));
        return Analise::Recusado;
    }
    const Descricao &d = m_descricao;
    // The lock is taken in a local scope and handed to m_trava only once granted, so a refusal
    // leaves the lock held for the movement shown before untouched. The assignment sets the number
    // to itself: it claims the row without changing it.
    auto trava = std::make_unique<TransacaoEscopo>(m_md, TMDDatabase::ibtPrincipal);
    if (!MDDatabase(m_md).TravaRegistro(d.TABELA, d.CONTROLE + QStringLiteral(" = ") + d.CONTROLE,
                            QStringLiteral("LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND %1 = :N").arg(d.CONTROLE), true,
                            TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m_md).iLojaPadrao}, {"DATA", MDIdentity(m_md).dCAI_DATA}, {"N", numero}})) {
        travaRecusada();
        return Analise::Recusado;
    }
    m_trava = std::move(trava);
    // controle and historico are filled before carregar runs, so a derived class can read or
    // replace them there. modo and rodape change only after it accepts the movement.
    controle = numero;
    historico = c.HISTORICO;
    if (!carregar(numero, c))
        return Analise::Recusado;
    modo = A;
    // A cancelled movement is shown without the F6 hint.
    rodape = c.CANCELADO == QLatin1String("S") ? QString() : QStringLiteral("<F6> Cancelar");
    return Analise::Existente;
}

bool CashMovementEntry::confirmarEstorno(bool Touch)
{
    if (!Untfuncoes::Confirmar(Touch ? m_descricao.estornoTouch : QStringLiteral("Deseja realmente estornar este lançamento?"), false, 2))
        return false;
    // Only the exact value "S" asks for a supervisor, and only after the operator has agreed to
    // the reversal. Touch picks the matching question and authorisation form.
    if (MDSettings(m_md).LerConfiguracao(m_descricao.cfgAutorizacao) == QLatin1String("S")) {
        QString usuario;
        if (!(Touch ? TfrmTouchAutorizar::ExibirForm(usuario, QString()) : TfrmAutorizar::ExibirForm(usuario)))
            return false;
    }
    return true;
}

// The printer is read first, because cooAntes must hold the coupon number from before the
// printing: impressaoFalhou later compares it with the number at that moment. The caller gets it
// back as well.
bool CashMovementEntry::registrarIntencao(ECFCaixa &ecf, const Intencao &i, QString &cooAntes, std::optional<OperacaoJournal> &j)
{
    TMDCore &m = m_md;
    QString gnf;
    if (!ecf.NumeroCupom(cooAntes))
        return false;
    (void)ecf.NumeroGNF(gnf);
    const QString titulo = m_descricao.documento.toUpper();
    // An earlier journal is archived, and its place logged, before the new one is created, so the
    // evidence of an unfinished operation is kept.
    if (MDJournal(m).ExisteControleOperacao()) {
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        MDLogs(m).GravarLogPDVTXT(titulo, QStringLiteral("Controle de Operação anterior guardado em: ") + guardado);
    }
    j.emplace(m, i.Etapa, MDIdentity(m).iLojaPadrao, MDIdentity(m).dCAI_DATA);
    j->definir(QStringLiteral("PDV"), QString::number(MDIdentity(m).iPDV_CODIGO));
    j->definir(QStringLiteral("CAI_ABERTURA"), QString::number(MDIdentity(m).iCAI_ABERTURA));
    j->definir(QStringLiteral("CONTROLE"), QString::number(controle));
    // The time is stored as text with seconds, for example 14:05:09.
    j->definir(QStringLiteral("HORA"), i.HORA.toString(QStringLiteral("HH:mm:ss")));
    j->definir(QStringLiteral("HISTORICO"), i.HISTORICO);
    j->definir(QStringLiteral("VALOR"), i.VALOR.toString());
    for (const auto &[nome, valor] : i.Outros)
        j->definir(nome, valor);
    QString vendaBruta; // a cross-check for the recovery, where the printer tells it
    if (!ecf.VendaBruta(vendaBruta))
        vendaBruta.clear();
    j->documentos({cooAntes, gnf, vendaBruta}, {m_descricao.documento});
    j->registro(m_descricao.documento, QStringLiteral("CN"));
    return j->registrar();
}

void CashMovementEntry::impressaoFalhou(ECFCaixa &ecf, OperacaoJournal &j)
{
    QString agora;
    RecuperacaoJournal::Situacao s;
    // The journal is closed only when the printer answers, the comparison succeeds and it lists no
    // printed document. In every doubtful case it stays, since closing it would lose the trace of
    // a document that may be on paper.
    if (ecf.NumeroCupom(agora) && RecuperacaoJournal::Comparar(j.dados(), agora, s) && s.impressos.isEmpty())
        j.concluir();
    else
        MDLogs(m_md).GravarLogPDVTXT(m_descricao.documento.toUpper(), m_descricao.falhaImpressora);
}
