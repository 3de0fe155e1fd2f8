// Full-screen keyboard dialog: Enter moves through the fields (and confirms in the last one),
// Esc goes back one field (and cancels in the first), F5 confirms and F7 cancels.
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/DadosCheque.h"
#include "kit/Barras.h"
#include "kit/DialogoVenda.h"
#include "kit/ShellHooks.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <vector>

namespace {

// DadosCheque::Campos() drives the whole dialog: entry i of that list, campos[i] and the index
// passed to focar() and tecla() stand for the same field. Keys reach tecla() by two ways, the
// event filter while a field has the focus and keyPressEvent() for what is left.
class TelaDadosCheque : public QDialog
{
public:
    TelaDadosCheque(const QString &sFinalizador, const QString &sValor, const TDadosCheque &d)
    {
        setObjectName(QStringLiteral("frmDadosAdicionaisCheque"));
        setWindowTitle(QStringLiteral("Dados Adicionais Cheque"));
        setWindowFlag(Qt::FramelessWindowHint);
        auto *raiz = new QVBoxLayout(this);
        raiz->setContentsMargins(0, 0, 0, 0);
        pnlTitulo = new QWidget(this);
        pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
        // The terminal's title bar, without sale type or window buttons, with its clock.
        Untfuncoes::CriarBarraTitulo(pnlTitulo, 0, false, false, false);
        raiz->addWidget(pnlTitulo);

        auto *corpo = new QWidget(this);
        auto *g = new QGridLayout(corpo);
        g->setContentsMargins(40, 20, 40, 20);
        auto *cabecalho = new QLabel(QStringLiteral("Dados adicionais cheque"), corpo);
        QFont f = cabecalho->font();
        f.setPointSize(18);
        f.setBold(true);
        cabecalho->setFont(f);
        g->addWidget(cabecalho, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Finalizador"), corpo), 1, 0);
        auto *lblFinalizador = new QLabel(sFinalizador, corpo);
        lblFinalizador->setObjectName(QStringLiteral("lblFinalizador"));
        g->addWidget(lblFinalizador, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Valor"), corpo), 2, 0);
        auto *lblVlrFinalizador = new QLabel(sValor, corpo);
        lblVlrFinalizador->setObjectName(QStringLiteral("lblVlrFinalizador"));
        g->addWidget(lblVlrFinalizador, 2, 1);
        int linha = 3;
        for (const DadosCheque::Campo &c : DadosCheque::Campos()) {
            // c.valor is a pointer to member, so the same table entry reads the record here and
            // writes it back in dados().
            auto *ed = new QLineEdit(d.*(c.valor), corpo);
            ed->setObjectName(QString::fromLatin1(c.nome));
            ed->setMaxLength(c.tamanho);
            if (c.soDigitos) // a paste with anything but digits is refused as the keys are
                DialogoVenda::aceitarSoDigitos(ed);
            // Every field keeps upper case, as the holder's name is stored.
            QObject::connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
                // setText() sends the cursor to the end, so the position is taken first and put
                // back: an "a" typed into "JOO" gives "JOaO" with the cursor at 3, then "JOAO"
                // still at 3. setText() does not emit textEdited, so the handler does not call
                // itself.
                const int pos = ed->cursorPosition();
                if (t != t.toUpper()) {
                    ed->setText(t.toUpper());
                    ed->setCursorPosition(pos);
                }
            });
            // The filter sees a key before the line edit does, which lets Enter, Esc and refused
            // characters be stopped in time.
            ed->installEventFilter(this);
            g->addWidget(new QLabel(c.rotulo, corpo), linha, 0);
            g->addWidget(ed, linha++, 1);
            campos.push_back(ed);
        }
        auto *botoes = new QHBoxLayout;
        btSalvar = new QPushButton(QStringLiteral("Confirmar [F5]"), corpo);
        btSalvar->setObjectName(QStringLiteral("btSalvar"));
        btCancelar = new QPushButton(QStringLiteral("Cancelar [F7]"), corpo);
        btCancelar->setObjectName(QStringLiteral("btCancelar"));
        for (QPushButton *b : {btSalvar, btCancelar}) {
            // A button that took the focus would leave indice() without a field, and the next
            // Enter would start again from the first one.
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        QObject::connect(btSalvar, &QPushButton::clicked, this, [this] { salvar(); });
        QObject::connect(btCancelar, &QPushButton::clicked, this, [this] { reject(); });
        g->addLayout(botoes, linha, 0, 1, 2);
        g->setRowStretch(linha + 1, 1);
        raiz->addWidget(corpo, 1);

        pnlRodape = new QWidget(this);
        pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
        Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
        raiz->addWidget(pnlRodape);
    }

    // The bars go first, while both panels still exist: the child widgets are deleted by the base
    // class destructor, which runs after this body.
    ~TelaDadosCheque() override { Untfuncoes::DestruirBarraTituloRodape(pnlTitulo, pnlRodape); }

    TDadosCheque dados() const
    {
        // Starts from a default record, not from the one given to the constructor, so only members
        // listed in Campos() carry a value back, trimmed at both ends.
        TDadosCheque d;
        for (size_t i = 0; i < campos.size(); ++i)
            d.*(DadosCheque::Campos()[i].valor) = campos[i]->text().trimmed();
        return d;
    }

    void focar(int i)
    {
        // Out-of-range indexes are ignored, so callers may pass i + 1 or i - 1 without checking
        // first.
        if (i >= 0 && i < int(campos.size())) {
            campos[size_t(i)]->setFocus();
            campos[size_t(i)]->selectAll();
        }
    }

    std::vector<QLineEdit *> campos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QDialog::eventFilter(o, e);
        auto *k = static_cast<QKeyEvent *>(e);
        // -1 means the event came from an object that is not one of the fields; it must be sorted
        // out before Campos() is indexed below.
        const int i = indice(o);
        if (i < 0)
            return QDialog::eventFilter(o, e);
        if (tecla(k, i))
            return true;
        // Digits only in the numeric fields.
        const QString t = k->text();
        // Only printable characters are tested. Backspace or a control combination carries
        // unprintable text or none and passes through, while "7" is accepted and "a" is swallowed.
        if (DadosCheque::Campos()[size_t(i)].soDigitos && t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
        // False hands the key on to the line edit, which does the normal editing.
        return false;
    }

    void keyPressEvent(QKeyEvent *k) override
    {
        // With no field focused the index is -1: Enter then goes to the first field and Esc
        // cancels.
        if (!tecla(k, indice(focusWidget())))
            QDialog::keyPressEvent(k);
    }

private:
    int indice(QObject *o) const
    {
        for (size_t i = 0; i < campos.size(); ++i)
            if (campos[i] == o)
                return int(i);
        return -1;
    }

    // The dialog's own keys; true when handled.
    bool tecla(QKeyEvent *k, int i)
    {
        const bool semModificador = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (i == int(campos.size()) - 1)
                salvar();
            else
                focar(i + 1);
            return true;
        case Qt::Key_Escape:
            // Covers the first field (0) and no field at all (-1).
            if (i <= 0)
                reject();
            else
                focar(i - 1);
            return true;
        case Qt::Key_F5:
            if (semModificador)
                salvar();
            // With Shift, Ctrl or Alt held the key counts as not handled and goes on to the
            // default treatment.
            return semModificador;
        case Qt::Key_F7:
            if (semModificador)
                reject();
            return semModificador;
        case Qt::Key_F12:
            if (semModificador)
                Untfuncoes::MenuFiscal();
            return semModificador;
        default:
            return false;
        }
    }

    void salvar()
    {
        QString mensagem;
        // The result is an index in the order of Campos(), negative when no field is empty, so it
        // can go straight to focar(). An empty field keeps the dialog open after the message.
        const int vazio = DadosCheque::PrimeiroCampoVazio(dados(), mensagem);
        if (vazio >= 0) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), mensagem);
            focar(vazio);
            return;
        }
        accept();
    }

    QWidget *pnlTitulo = nullptr;
    QWidget *pnlRodape = nullptr;
    QPushButton *btSalvar = nullptr;
    QPushButton *btCancelar = nullptr;
};

} // namespace

bool TfrmDadosAdicionaisCheque::ExibirForm(const QString &sFinalizador, const QString &sValor, TDadosCheque &DadosCheque)
{
    TelaDadosCheque tela(sFinalizador, sValor, DadosCheque);
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    // The size never drops below 1024 x 768: a screen of 800 x 600 still gets 1024 x 768, one of
    // 1920 x 1080 is filled.
    tela.resize(qMax(1024, area.width()), qMax(768, area.height()));
    tela.focar(0);
    if (tela.exec() != QDialog::Accepted)
        return false;
    // The caller's record is written only here, after acceptance.
    DadosCheque = tela.dados();
    return true;
}
