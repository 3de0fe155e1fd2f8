// Keyboard consumer identification: Enter moves through the fields and confirms, Esc goes back a
// field (and cancels outside them), F3 reads a Dotz card, F12 opens the fiscal menu. The checks are
// the ones of the touch twin (IdentificacaoCliente).
#include "sale/finalize/ui/TfrmIdentificarCliente.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/finalize/IdentificacaoCliente.h"
#include "sale/finalize/LeituraCartaoDotz.h"
#include "kit/DialogoMendro.h"
#include "kit/ShellHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace {

// Keeps what is typed in upper case.
void maiusculas(QLineEdit *ed)
{
    QObject::connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
        if (t == t.toUpper())
            return;
        const int pos = ed->cursorPosition();
        ed->setText(t.toUpper());
        ed->setCursorPosition(pos);
    });
}

class TelaIdentificarCliente : public DialogoMendro
{
public:
    TelaIdentificarCliente(const TfrmIdentificarCliente::Dados &d, int venControle, bool identificar, bool obrigatorio,
                           bool tipoTravado)
        : DialogoMendro(QStringLiteral("Identificar Cliente")), iVEN_CONTROLE(venControle), bObrigatorio(obrigatorio)
    {
        setObjectName(QStringLiteral("frmIdentificarCliente"));
        TMDCore &md = ModuloAtual();
        nfce = MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT;
        dotz = MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1;
        tipos = IdentificacaoCliente::TiposDocumento();

        auto *cab = new QLabel(QStringLiteral("Identificação do cliente"), corpo());
        QFont f = cab->font();
        f.setPointSize(14);
        f.setBold(true);
        cab->setFont(f);
        layoutCorpo()->addWidget(cab);
        auto *g = new QGridLayout;
        lbTipo = new QLabel(QStringLiteral("Documento"), corpo());
        cbDocumento = new QComboBox(corpo());
        cbDocumento->setObjectName(QStringLiteral("cbDocumento"));
        for (const tDadosDocIdentificacao &t : tipos)
            cbDocumento->addItem(t.DOI_NOME);
        lbNumero = new QLabel(corpo());
        lbNumero->setObjectName(QStringLiteral("lbNumero"));
        edNumero = new QLineEdit(corpo());
        edNumero->setObjectName(QStringLiteral("edNumero"));
        lbNome = new QLabel(QStringLiteral("Nome"), corpo());
        edNome = new QLineEdit(corpo());
        edNome->setObjectName(QStringLiteral("edNome"));
        // Epson printers print 30 characters of the consumer's name.
        edNome->setMaxLength(Untecf::EcfMarca(MDIdentity(md).iECF) == QLatin1String("P") ? 30 : 48);
        maiusculas(edNome);
        lbEndereco = new QLabel(QStringLiteral("Endereço"), corpo());
        edEndereco = new QLineEdit(corpo());
        edEndereco->setObjectName(QStringLiteral("edEndereco"));
        edEndereco->setMaxLength(80);
        maiusculas(edEndereco);
        lbDotz = new QLabel(QStringLiteral("Cartão Dotz"), corpo());
        edDotz = new QLineEdit(corpo());
        edDotz->setObjectName(QStringLiteral("edDotz"));
        edDotz->setMaxLength(16);
        btLeituraDotz = new QPushButton(QStringLiteral("Leitura Magnética do Cartão Dotz [F3]"), corpo());
        btLeituraDotz->setObjectName(QStringLiteral("btLeituraDotz"));
        btLeituraDotz->setAutoDefault(false);
        int l = 0;
        g->addWidget(lbTipo, l, 0);
        g->addWidget(cbDocumento, l++, 1);
        g->addWidget(lbNumero, l, 0);
        g->addWidget(edNumero, l++, 1);
        g->addWidget(lbNome, l, 0);
        g->addWidget(edNome, l++, 1);
        g->addWidget(lbEndereco, l, 0);
        g->addWidget(edEndereco, l++, 1);
        g->addWidget(lbDotz, l, 0);
        auto *linhaDotz = new QHBoxLayout;
        linhaDotz->addWidget(edDotz, 1);
        linhaDotz->addWidget(btLeituraDotz);
        g->addLayout(linhaDotz, l++, 1);
        g->setColumnMinimumWidth(1, 380);
        layoutCorpo()->addLayout(g);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch(1);
        btConfirmar = new QPushButton(QStringLiteral("&Confirmar [ENTER]"), corpo());
        btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
        btCancelar = new QPushButton(QStringLiteral("Cancela&r [ESC]"), corpo());
        btCancelar->setObjectName(QStringLiteral("btCancelar"));
        for (QPushButton *b : {btConfirmar, btCancelar}) {
            b->setAutoDefault(false);
            b->setMinimumSize(170, 40);
            botoes->addWidget(b);
        }
        DialogoMendro::estiloBotaoPrincipal(btConfirmar);
        layoutCorpo()->addLayout(botoes);

        // Opening: the kind by the number's length or the kind passed, the values in upper case.
        const int atual = IdentificacaoCliente::TipoInicial(tipos, d.TipoDoc, d.sDoc);
        aplicarTipo(atual);
        edNumero->setText(d.sDoc);
        edNome->setText(d.Nome.toUpper());
        edEndereco->setText(d.Endereco.toUpper());
        cbDocumento->setEnabled(!tipoTravado);
        edDotz->setText(d.Dotz);
        if (!identificar && dotz) // only the Dotz number
            for (QWidget *w : std::initializer_list<QWidget *>{lbTipo, cbDocumento, lbNumero, edNumero, lbNome, edNome,
                                                                lbEndereco, edEndereco}) {
                w->hide();
                w->setEnabled(false);
            }
        if (identificar && !dotz)
            for (QWidget *w : std::initializer_list<QWidget *>{lbDotz, edDotz, btLeituraDotz}) {
                w->hide();
                w->setEnabled(false);
            }
        btCancelar->setEnabled(!obrigatorio);

        QObject::connect(cbDocumento, &QComboBox::activated, this, [this](int i) {
            aplicarTipo(i);
            edNumero->clear();
        });
        QObject::connect(btConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
        QObject::connect(btCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
        QObject::connect(btLeituraDotz, &QPushButton::clicked, this, [this] { lerCartaoDotz(); });
        for (QWidget *w : campos())
            w->installEventFilter(this);
        if (edNumero->isEnabled())
            edNumero->setFocus();
        else if (edDotz->isEnabled())
            edDotz->setFocus();
    }

    // Runs once the dialog shows: a magnetic reader is asked at once.
    void aoMostrar()
    {
        if (dotz && MDIdentity->bPDV_DOTZMAGNETICO)
            lerCartaoDotz();
        else if (dotz && edNumero->isHidden())
            edDotz->setFocus();
    }

    int tipoAtual() const { return m_tipo; }
    QString documento, nome, endereco, numeroDotz;
    QString cartaoLido; // the number of the last Dotz card read
    std::vector<tDadosDocIdentificacao> tipos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return DialogoMendro::eventFilter(o, e);
        auto *k = static_cast<QKeyEvent *>(e);
        if (tecla(k, o))
            return true;
        if (o == edNumero && !filtrarNumero(k))
            return true;
        return DialogoMendro::eventFilter(o, e);
    }

    void keyPressEvent(QKeyEvent *k) override
    {
        if (!tecla(k, focusWidget()))
            DialogoMendro::keyPressEvent(k);
    }

    void showEvent(QShowEvent *e) override
    {
        DialogoMendro::showEvent(e);
        if (!m_mostrado) {
            m_mostrado = true;
            QTimer::singleShot(0, this, [this] { aoMostrar(); });
        }
    }

private:
    std::vector<QWidget *> campos() const
    {
        return {cbDocumento, edNumero, edNome, edEndereco, edDotz, btLeituraDotz, btConfirmar, btCancelar};
    }

    // The next (passo 1) or previous (-1) field that takes the focus.
    void mover(QObject *de, int passo)
    {
        const std::vector<QWidget *> c = campos();
        int i = 0;
        while (i < int(c.size()) && c[size_t(i)] != de)
            ++i;
        for (int j = i + passo; j >= 0 && j < int(c.size()); j += passo) {
            QWidget *w = c[size_t(j)];
            if (w->isEnabled() && !w->isHidden() && w != btLeituraDotz) {
                w->setFocus();
                if (auto *ed = qobject_cast<QLineEdit *>(w))
                    ed->selectAll();
                return;
            }
        }
    }

    // The dialog's own keys, seen before the fields; true when handled.
    bool tecla(QKeyEvent *k, QObject *o)
    {
        const bool semModificador = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (o == edDotz || o == btConfirmar)
                confirmar();
            else if (o == btCancelar)
                cancelar();
            else if (o == btLeituraDotz)
                lerCartaoDotz();
            else
                mover(o, 1);
            return true;
        case Qt::Key_Escape:
            if (o == edNumero) {
                if (cbDocumento->isEnabled())
                    cbDocumento->setFocus();
            }
            else if (o == edNome || o == edEndereco || qobject_cast<QPushButton *>(o))
                mover(o, -1);
            else
                cancelar();
            return true;
        case Qt::Key_F3:
            if (semModificador && btLeituraDotz->isEnabled())
                lerCartaoDotz();
            return semModificador;
        case Qt::Key_F12:
            if (semModificador)
                Untfuncoes::MenuFiscal();
            return semModificador;
        default:
            return false;
        }
    }

    // What the number field takes: digits (and letters where the kind's mask has places for them:
    // the alphanumeric CNPJ), or more on an NFC-e terminal for a kind without a mask.
    bool filtrarNumero(QKeyEvent *k) const
    {
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint())
            return true; // control keys
        const QString mascara = edNumero->inputMask();
        const bool livre = nfce && mascara.isEmpty();
        const bool letras = mascara.contains(QLatin1Char('N')) || mascara.contains(QLatin1Char('n'));
        for (QChar c : t)
            if (livre ? !IdentificacaoCliente::CaractereDocumentoLivre(c.toUpper()) : !(c.isDigit() || (letras && c.isLetter())))
                return false;
        return true;
    }

    void aplicarTipo(int i)
    {
        if (i < 0 || i >= int(tipos.size()))
            return;
        m_tipo = i;
        cbDocumento->setCurrentIndex(i);
        lbNumero->setText(tipos[size_t(i)].DOI_NOME);
        edNumero->setInputMask(IdentificacaoCliente::MascaraEntrada(tipos[size_t(i)]));
    }

    void lerCartaoDotz()
    {
        // The field shows the number read, empty when the read was cancelled; the last card read
        // goes back to the sale even when the dialog is not confirmed.
        QString numero;
        const bool lido = LeituraCartaoDotz::Ler(iVEN_CONTROLE, numero);
        edDotz->setText(lido ? numero : QString());
        if (lido)
            cartaoLido = numero;
        edDotz->setFocus();
    }

    void confirmar()
    {
        const QString texto = edNumero->isHidden() ? QString() : edNumero->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
        QString doc;
        if (!IdentificacaoCliente::ValidarDocumento(tipos[size_t(m_tipo)], texto, bObrigatorio, doc)) {
            IdentificacaoCliente::sDocumento.clear();
            if (edNumero->isEnabled()) {
                edNumero->setFocus();
                edNumero->selectAll();
            }
            return;
        }
        QString numero;
        if (dotz && !IdentificacaoCliente::ValidarNumeroDotz(edDotz->text(), numero)) {
            edDotz->setFocus();
            edDotz->selectAll();
            return;
        }
        if (!IdentificacaoCliente::ValidarNome(edNome->text())) {
            edNome->setFocus();
            return;
        }
        documento = doc;
        nome = edNome->text().toUpper();
        endereco = edEndereco->text().toUpper();
        numeroDotz = numero;
        IdentificacaoCliente::sDocumento = documento;
        IdentificacaoCliente::sNome = nome;
        IdentificacaoCliente::sEndereco = endereco;
        done(QDialog::Accepted);
    }

    void cancelar()
    {
        if (!btCancelar->isEnabled())
            return; // a required identification cannot be left
        IdentificacaoCliente::sDocumento.clear();
        reject();
    }

    int iVEN_CONTROLE = 0; // for the Dotz card read
    bool bObrigatorio = false;
    bool nfce = false;
    bool dotz = false;
    bool m_mostrado = false;
    int m_tipo = 0;
    QLabel *lbTipo, *lbNumero, *lbNome, *lbEndereco, *lbDotz;
    QComboBox *cbDocumento;
    QLineEdit *edNumero, *edNome, *edEndereco, *edDotz;
    QPushButton *btLeituraDotz, *btConfirmar, *btCancelar;
};

} // namespace

bool TfrmIdentificarCliente::ExibirForm(int, Dados &Dados, int VEN_CONTROLE, bool IdentificarCliente, bool Obrigatorio,
                                        bool TipoTravado)
{
    TelaIdentificarCliente tela(Dados, VEN_CONTROLE, IdentificarCliente, Obrigatorio, TipoTravado);
    const bool ok = tela.execSobreFundo() == QDialog::Accepted;
    Dados.TipoDoc = 0;
    Dados.Dotz = ok ? tela.numeroDotz : tela.cartaoLido;
    if (!ok)
        return false;
    Dados.TipoDoc = tela.tipos[size_t(tela.tipoAtual())].DOI_CODIGO;
    Dados.sDoc = tela.documento;
    Dados.Nome = tela.nome;
    Dados.Endereco = tela.endereco;
    return true;
}
