/*
 * Drives a registration screen keyed by a numeric code, from typing the code to saving, deleting
 * and auditing, while derived screens supply the fields and SQL. PrepararLojas has to succeed
 * before the screen is shown. AnalisarModoTabela then turns the typed code into the state in
 * cEstadoTabela: 'E' for an existing record, 'I' for a new one, with 'B' restored by a refusal.
 * InserirNoCodigoLivre may store under another code and puts it in the code field, so GravarLog
 * belongs after the insert.
 */
#include "backoffice/staff/ui/CadastroPagamentoBase.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

CadastroPagamentoBase::CadastroPagamentoBase(const QString &titulo, int modulo, QWidget *parent)
    : TCadPadrao(titulo, parent), m_modulo(modulo)
{
}

bool CadastroPagamentoBase::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, nomeFormulario()) || lojas.isEmpty())
        return false;
    cbxLoja()->addItems(lojas);
    cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void CadastroPagamentoBase::Recusar()
{
    Untfuncoes::MensagemPermissaoNaoConcedida();
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
    edtCodigoEnter();
}

// Full access passes, and so does any level when m_nivelNaAnalise is off, which leaves the refusal
// to the save.
bool CadastroPagamentoBase::PodeIncluirNovo()
{
    if (iPermissao >= 2 || !m_nivelNaAnalise)
        return true;
    Recusar();
    return false;
}

void CadastroPagamentoBase::AnalisarModoTabela(bool Incluir)
{
    // bOk turns true only once a record is open or a new one has begun; each early return below
    // leaves it false.
    bOk = false;
    if (Incluir && iPermissao < 2 && m_nivelNaAnalise) {
        Recusar();
        return;
    }
    const QString texto = edtCodigo()->text().trimmed();
    // With m_zeroInvalido on, a typed 0 passes this line and gets the message below; with it off,
    // 0 leaves silently like an empty field. Text that is not a number also converts to 0 here.
    if (texto.isEmpty() || (!m_zeroInvalido && texto.toInt() == 0))
        return;
    if (codigo() < 1) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código inválido."));
        edtCodigo()->setFocus();
        edtCodigoEnter();
        return;
    }
    bool encontrado = false;
    if (!CarregarRegistro(codigo(), encontrado))
        return;
    if (encontrado) {
        if (Incluir && !Untfuncoes::Confirmar(m_perguntaExiste.arg(texto))) {
            edtCodigo()->setFocus();
            edtCodigoEnter();
            return;
        }
        cEstadoTabela = QLatin1Char('E');
    } else {
        // A new code can be reached without Incluir, so the level is asked again at this point,
        // through a method that derived screens may override.
        if (!PodeIncluirNovo())
            return;
        // Clearing comes first, otherwise it would wipe the defaults that NovoRegistro fills in.
        LimparDados();
        cEstadoTabela = QLatin1Char('I');
        NovoRegistro();
    }
    bOk = true;
    EstadoBotao();
    if (QWidget *w = PrimeiroCampo())
        w->setFocus();
}

bool CadastroPagamentoBase::ConfirmarGravacao() const
{
    return Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(Untfuncoes::DescEstadoTabela(cEstadoTabela)));
}

bool CadastroPagamentoBase::Executar(const QString &sql, const SqlParams &p)
{
    TMDCore &md = ModuloAtual();
    if (MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk)
        return true;
    // The failed statement's transaction is cancelled here, so the caller has none left to undo.
    MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
    return false;
}

// The parameters are taken by value because CODIGO is rebound on each attempt. Starting at 7 with
// 7 and 8 taken, the insert succeeds as 9 and the field then shows 9.
bool CadastroPagamentoBase::InserirNoCodigoLivre(const QString &sql, SqlParams p)
{
    TMDCore &md = ModuloAtual();
    int cod = codigo();
    for (;;) {
        bool achou = false;
        for (auto &par : p)
            if (par.first == QLatin1String("CODIGO")) {
                par.second = cod;
                achou = true;
            }
        if (!achou)
            p.emplace_back(QStringLiteral("CODIGO"), cod);
        const quint8 r = MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, p);
        if (r == TMDDatabase::rsOk)
            break;
        // Each failed attempt is cancelled before the next one, so a retry begins in a fresh
        // transaction. Only a duplicate key leads to a retry; another error, or a duplicate at
        // 32767, ends with the field unchanged.
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        // The code columns are small integers: past their range no code is free.
        if (r != TMDDatabase::rsChaveDuplicada || cod >= 32767)
            return false;
        ++cod;
    }
    edtCodigo()->setText(QString::number(cod));
    return true;
}

void CadastroPagamentoBase::GravarLog(int acao)
{
    MDLogs->GravarLogBD(loja(), m_modulo, acao, QString::number(codigo()) + m_separadorLog + NomeLog());
}

bool CadastroPagamentoBase::ExcluirRegistro()
{
    // The name is read while the record is still on screen, before the deletion can clear the
    // fields it comes from.
    const QString nome = NomeLog();
    if (!TCadPadrao::ExcluirRegistro())
        return false;
    MDLogs->GravarLogBD(loja(), m_modulo, 3, QString::number(codigo()) + m_separadorLog + nome);
    return true;
}

void CadastroPagamentoBase::keyPressEvent(QKeyEvent *e)
{
    // Only a plain Esc in the code field, with the store strip visible and enabled, is handled
    // here; other keys go on to the base.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && focusWidget() == edtCodigo()
        && pnlLoja()->isVisible() && pnlLoja()->isEnabled()) {
        cbxLoja()->setFocus();
        return;
    }
    TCadPadrao::keyPressEvent(e);
}

namespace CadastroPagamento {
void Maiusculas(QLineEdit *e)
{
    // textEdited fires for user typing but not for setText, so the replacement does not trigger
    // this handler again. The cursor is put back because setText moves it to the end, which would
    // disturb typing in the middle of a name.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(pos);
        }
    });
}
} // namespace CadastroPagamento
