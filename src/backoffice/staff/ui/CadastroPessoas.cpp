/*
 * Adds confirmations, code limits, retrying inserts, audit rows and city lookup to a registration
 * screen keyed by a numeric code. prepararLojas fills the store selector and has to succeed before
 * exibir runs the dialog. AnalisarModoTabela filters the typed code by m_codigoMaximo, lets the
 * base open the record and then asks about an existing one. Refusals and a "No" meet in
 * voltarParaNavegacao, which restores state 'B' and the focus on the code. After an insert the
 * code field holds the code really used, so audit text is to be built from then on.
 */
#include "backoffice/staff/ui/CadastroPessoas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "kit/ShellHooks.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The largest value of a signed 16-bit column; definirCodigoDigitado replaces this limit for
// screens that count digits.
constexpr int CodigoMaximo16 = 32767;
}

CadastroPessoas::CadastroPessoas(const QString &titulo, const QString &perguntaExiste, int modulo, QWidget *parent)
    : TCadPadrao(titulo, parent), m_modulo(modulo), m_perguntaExiste(perguntaExiste), m_codigoMaximo(CodigoMaximo16)
{
}

bool CadastroPessoas::prepararLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, nomeFormulario()))
        return false;
    if (lojas.isEmpty()) { // no store grants the screen
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    cbxLoja()->addItems(lojas);
    // With no current store (0 or less) the index is -1, leaving the selector without a choice
    // instead of picking one for the user.
    cbxLoja()->setCurrentIndex(MDIdentity(md).iLOJ_CODIGO > 0 ? TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas) : -1);
    return true;
}

void CadastroPessoas::exibir()
{
    // The backdrop object must live through exec(); it is destroyed when the modal loop has ended
    // and the method returns.
    Untfuncoes::TelaAlphaBlend fundo;
    exec();
}

bool CadastroPessoas::codigoForaDoLimite()
{
    if (codigo() <= m_codigoMaximo)
        return false;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código inválido."));
    voltarParaNavegacao();
    return true;
}

void CadastroPessoas::AnalisarModoTabela(bool Incluir)
{
    // The limit is tested before the base sees the code, so a value above it never opens a record.
    // An empty field skips the test and is left to the base.
    if (!edtCodigo()->text().trimmed().isEmpty() && codigoForaDoLimite())
        return;
    TCadPadrao::AnalisarModoTabela(Incluir);
    // The question is only for Incluir landing on an existing record, which shows as state 'E'
    // after the base has run. Opening the same code without Incluir asks nothing.
    if (!bOk || !Incluir || cEstadoTabela != QLatin1Char('E'))
        return;
    const QString codigo = edtCodigo()->text().trimmed();
    if (!Untfuncoes::Confirmar(m_perguntaExiste.arg(codigo)))
        voltarParaNavegacao();
}

bool CadastroPessoas::confirmarGravacao()
{
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(Untfuncoes::DescEstadoTabela(cEstadoTabela))))
        return true;
    voltarParaNavegacao();
    return false;
}

void CadastroPessoas::voltarParaNavegacao()
{
    // The state is set before EstadoBotao is called, so that call works with browsing and not with
    // the state being left.
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
    edtCodigoEnter();
}

// Starting at 12 with 12 and 13 taken, inserir runs for 12, 13 and 14, and 14 goes to the code
// field. Nothing is rolled back between attempts, so the callback must leave the database ready
// for another try after a duplicate key.
bool CadastroPessoas::inserirComProximoCodigo(const std::function<quint8(int)> &inserir)
{
    for (int c = codigo(); c <= m_codigoMaximo; ++c) {
        const quint8 r = inserir(c);
        if (r == TMDDatabase::rsChaveDuplicada)
            continue;
        // Errors other than a duplicate key stop at once and add no message here; the message
        // below is for a range that ran out.
        if (r != TMDDatabase::rsOk)
            return false;
        edtCodigo()->setText(QString::number(c));
        return true;
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há código livre para a inclusão."));
    return false;
}

void CadastroPessoas::gravarLog(int acao)
{
    if (m_modulo > 0)
        MDLogs->GravarLogBD(MDIdentity->iLOJ_CODIGO, m_modulo, acao, textoLog());
}

bool CadastroPessoas::ExcluirRegistro()
{
    // The audit text needs the code and name of the record, so it is built before the deletion and
    // written only if that succeeds.
    const QString texto = textoLog();
    if (!TCadPadrao::ExcluirRegistro())
        return false;
    if (m_modulo > 0)
        MDLogs->GravarLogBD(MDIdentity->iLOJ_CODIGO, m_modulo, 3, texto);
    return true;
}

void CadastroPessoas::maiusculas(QLineEdit *e)
{
    // setText does not emit textEdited, so the correction cannot call itself. Restoring the cursor
    // lets the user go on typing in the middle of the text.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(pos);
        }
    });
}

bool CadastroPessoas::pesquisar(const QString &titulo, const QString &tabela, const QVector<tOpcao> &opcoes,
                                const QVector<tCampo> &campos, const QString &campoCodigo)
{
    // The order of the keys matters: the code is last, and it is the one read back through
    // chave.back() after a choice.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {campoCodigo, {}}};
    if (!TfrmPesquisar::Pesquisar(titulo, opcoes, campos, chave, tabela, QStringLiteral("LOJ_CODIGO = :LOJA"),
                                  {{"LOJA", MDIdentity->iLOJ_CODIGO}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.back().Valor);
    return true;
}

void CadastroPessoas::keyPressEvent(QKeyEvent *e)
{
    // A plain F12 is consumed even where the fiscal menu is not offered, so it does not reach the
    // base.
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier) {
        if (Untfuncoes::MenuFiscalDisponivel())
            (void)Untfuncoes::MenuFiscal();
        return;
    }
    // The order of the cases decides where Esc leads: code to store first, then store to closing,
    // and only then the walk back switched on by definirEscVoltaControle. If none applies, the
    // base handles the key.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        QWidget *foco = focusWidget();
        // From the code the way back is the store, when the store can be chosen; from the store
        // the screen closes (the store has the focus only while browsing).
        if (foco == edtCodigo() && pnlLoja()->isVisible() && pnlLoja()->isEnabled()) {
            cbxLoja()->setFocus();
            return;
        }
        if (foco == cbxLoja()) {
            reject();
            return;
        }
        if (m_escVolta) {
            if (foco == btnIncluir() && m_escIncluirAoCodigo)
                edtCodigo()->setFocus();
            else
                focusPreviousChild();
            return;
        }
    }
    TCadPadrao::keyPressEvent(e);
}

void CadastroPessoas::definirEscVoltaControle(bool incluirVoltaAoCodigo)
{
    m_escVolta = true;
    m_escIncluirAoCodigo = incluirVoltaAoCodigo;
}

// The limit is 10 to the power of digitos, less 1: for 3 digits it grows 10, 100, 1000 and ends at
// 999. With a 32-bit int, digitos can be at most 9, as ten digits would overflow the product.
void CadastroPessoas::definirCodigoDigitado(int digitos)
{
    m_codigoMaximo = 1;
    for (int i = 0; i < digitos; ++i)
        m_codigoMaximo *= 10;
    --m_codigoMaximo;
    edtCodigo()->setMaxLength(digitos);
    // The limit is handed on as well as kept, since m_codigoMaximo serves the checks and insert
    // loop of this class.
    definirCodigoMaximo(m_codigoMaximo);
    definirSemPropostaDeCodigo();
}


// An empty code is accepted and leaves cidade untouched, so requiring a city is up to the caller.
// A failed query ends like an unknown code: message, cleared field and focus back on it.
bool CadastroPessoas::conferirCidade(QLineEdit *cid, QLineEdit *cidade)
{
    const QString codigo = cid->text().trimmed();
    if (codigo.isEmpty())
        return true;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CID_NOME, CID_UF FROM CADCIDADE WHERE CID_CODIGO = :CID"), ds,
                                   TMDDatabase::ibtAuxiliar, {{"CID", codigo.toLongLong()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        if (cidade)
            cidade->setText(ds->FieldByName(QStringLiteral("CID_NOME")).asString().trimmed() + QLatin1Char(' ')
                            + ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed());
        return true;
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código da cidade não cadastrado."));
    cid->clear();
    cid->setFocus();
    return false;
}

bool CadastroPessoas::pesquisarCidade(QLineEdit *cid)
{
    QVector<TChave> chave{{QStringLiteral("CID_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cidade"), {{QStringLiteral("Descrição"), QStringLiteral("CID_NOME")}},
                                  {{QStringLiteral("CID_NOME"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("CID_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADCIDADE"), {}))
        return false;
    cid->setText(chave.front().Valor);
    return true;
}

void CadastroPessoas::buscarCidade(QLineEdit *cid, QLineEdit *cidade)
{
    // The focus goes to the code field first because focusNextChild moves on from the focused
    // control. The search button takes no focus, so the click may come while another field has it.
    cid->setFocus();
    if (pesquisarCidade(cid) && conferirCidade(cid, cidade))
        focusNextChild();
}

QPushButton *CadastroPessoas::botaoCidade(QLineEdit *cid, QLineEdit *cidade, const QString &legenda)
{
    // The button is created without a parent, so the caller has to place it in a layout or widget
    // that will own it. Its handler keeps the two edit pointers, which must live as long as the
    // button can be clicked.
    auto *b = new QPushButton(legenda);
    b->setObjectName(QStringLiteral("btnCidCodigo"));
    b->setFocusPolicy(Qt::NoFocus);
    // Without this, Enter in the dialog could press the button and open the city search.
    b->setAutoDefault(false);
    b->setToolTip(QStringLiteral("Consulta de Cidade"));
    connect(b, &QPushButton::clicked, this, [this, cid, cidade] { buscarCidade(cid, cidade); });
    return b;
}

// Everything but digits is dropped and the order kept: "12.345-6" gives "123456", and text without
// digits gives an empty string.
QString CadastroPessoas::digitos(const QString &t)
{
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}
