/*
 * Provides the common frame of the statement screens: a customer code with its name, date fields,
 * a list of text lines and the print and close buttons. The constructor lays out the top row,
 * campoData adds dates to it, and montarLista creates the list and buttons, so it must run before
 * mostrar, limparExtrato or confirmarImpressao. Printing is enabled by mostrar and disabled by
 * limparExtrato.
 */
#include "customers/ui/TelaExtrato.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "kit/ShellHooks.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

// The close button is created later, in montarLista, so its caption is kept in m_fechar until
// then.
TelaExtrato::TelaExtrato(const QString &caption, const QString &titulo, const QString &nomeObjeto, const QString &fechar)
    : DialogoMendro(caption), m_fechar(fechar)
{
    setObjectName(nomeObjeto);
    layoutCorpo()->addWidget(new QLabel(titulo, corpo()));
    m_grade = new QGridLayout;
    layoutCorpo()->addLayout(m_grade);
    m_grade->addWidget(new QLabel(QStringLiteral("Cliente"), corpo()), 0, 0);
    m_grade->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), 0, 1);
    edtCodigo = new QLineEdit(corpo());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(8);
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigo));
    m_grade->addWidget(edtCodigo, 1, 0);
    edtNome = new QLineEdit(corpo());
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setReadOnly(true);
    edtNome->setFocusPolicy(Qt::NoFocus);
    m_grade->addWidget(edtNome, 1, 1);
    btConsCli = new QPushButton(QStringLiteral("Consultar Cliente [F2]"), corpo());
    btConsCli->setObjectName(QStringLiteral("btConsCli"));
    btConsCli->setFocusPolicy(Qt::NoFocus);
    m_grade->addWidget(btConsCli, 1, 2);
}

// Columns 0 to 2 already hold the code, the name and the search button, so dates belong from
// column 3 on.
QLineEdit *TelaExtrato::campoData(const char *nome, const QString &rotulo, int coluna)
{
    m_grade->addWidget(new QLabel(rotulo, corpo()), 0, coluna);
    auto *e = new QLineEdit(corpo());
    e->setObjectName(QString::fromLatin1(nome));
    // With this mask an untouched field returns "//" from text(), not an empty string.
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    m_grade->addWidget(e, 1, coluna);
    return e;
}

void TelaExtrato::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        switch (e->key()) {
        case Qt::Key_F2:
            // A screen opened on one customer hides the search.
            if (!btConsCli->isHidden())
                btConsCli->click();
            return;
        // click ignores a disabled button, so F5 does nothing until mostrar has run.
        case Qt::Key_F5: btImprimir->click(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
        default: break;
        }
    }
    DialogoMendro::keyPressEvent(e);
}

void TelaExtrato::montarLista()
{
    lstResultado = new QListWidget(corpo());
    lstResultado->setObjectName(QStringLiteral("lstResultado"));
    lstResultado->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; }"));
    QFont fonte(QStringLiteral("Monospace"));
    // If the named font is absent, the hint asks for another fixed-width one, so text columns stay
    // aligned.
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPixelSize(15);
    lstResultado->setFont(fonte);
    lstResultado->setMinimumSize(520, 420);
    layoutCorpo()->addWidget(lstResultado);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    botoes->addStretch();
    btImprimir = new QPushButton(QStringLiteral("Imprimir [F5]"), corpo());
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    btImprimir->setEnabled(false);
    btFechar = new QPushButton(m_fechar, corpo());
    btFechar->setObjectName(QStringLiteral("btFechar"));
    botoes->addWidget(btImprimir);
    botoes->addWidget(btFechar);
    QObject::connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TelaExtrato::mostrar(const QStringList &linhas)
{
    lstResultado->clear();
    lstResultado->addItems(linhas);
    btImprimir->setEnabled(true);
    lstResultado->setFocus();
}

void TelaExtrato::limparExtrato()
{
    edtNome->clear();
    lstResultado->clear();
    btImprimir->setEnabled(false);
    // The code is kept but selected, so the next digit typed replaces it.
    edtCodigo->selectAll();
}

// Three outcomes: no value when the query failed, an empty string when the customer does not
// exist, otherwise the name. An empty field is looked up as code 0.
std::optional<QString> TelaExtrato::nomeDigitado() const
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", edtCodigo->text().trimmed().toInt()}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    return ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
}

// With printing disabled the short circuit returns false without asking the user.
bool TelaExtrato::confirmarImpressao() const
{
    return btImprimir->isEnabled() && Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?"));
}
