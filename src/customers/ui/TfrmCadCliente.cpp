/*
 * Shows one customer's registration as a full-screen form and passes the result back to the
 * caller. ExibirForm opens a CadastroCliente, which holds the row and runs the checks and the
 * save; the dialog builds its fields from that object, loads them, and connects the signals
 * afterwards so that loading sets off no handler. While the user types, the street, house number
 * and region handlers already write into cad.dados, the state both sides share; confirmar copies
 * in the rest and calls Gravar. The address part has two modes, chosen by areaAtuacao: free text,
 * or a street of the registry whose number ranges decide the region. The caller's structure is
 * filled in after an accepted save.
 */
#include "customers/ui/TfrmCadCliente.h"
#include "kit/CampoValor.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "customers/CadastroCliente.h"
#include "customers/ui/TfrmConsLogrClie.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "sale/model/TelasCliente.h"
#include "sale/model/ValidacaoDocumento.h"
#include "kit/access/TfrmAutorizar.h"
#include "kit/TfrmPesquisar.h"
#include "kit/TfrmTexto.h"
#include "kit/DialogoMendro.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// Limits typing to at most maximo digits: 7 gives the pattern \d{0,7}, so an empty field also
// passes. The validator is a child of the field and goes with it. It judges what is typed, not
// what setText puts in. The same pointer comes back, so the call can wrap edit(...).
QLineEdit *soDigitosCadastro(QLineEdit *e, int maximo)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maximo)), e));
    return e;
}

// The form itself. It holds m_cad by reference and does not own it, so the CadastroCliente must be
// open already and outlive the dialog. Some edits reach m_cad.dados before the save, so after a
// cancel that object no longer matches the row as read and should be dropped, as ExibirForm does.
class TelaCadCliente : public DialogoMendro
{
public:
    // Works in a fixed order: build the fields, load the row, connect the signals, then set
    // m_pronto. Connecting before loading would let the document type's handler clear the number
    // just loaded.
    explicit TelaCadCliente(CadastroCliente &cad) : DialogoMendro(QStringLiteral("Cadastro de Cliente")), m_cad(cad)
    {
        setObjectName(QStringLiteral("frmCadCliente"));
        auto *cab = new QLabel(QStringLiteral("Cadastro de cliente"), corpo());
        layoutCorpo()->addWidget(cab);
        auto *grade = new QGridLayout;
        layoutCorpo()->addLayout(grade);
        // Five columns, each field under its caption, in the order read across: the whole form
        // fits a 1024 x 768 display (four columns took more lines than its height holds).
        constexpr int kColunas = 5;
        // The next free place. A linha is a caption and field pair, so it covers grid rows linha *
        // 2 and linha * 2 + 1.
        int linha = 0, coluna = 0;
        const auto lugar = [&](int largura) {
            if (coluna + largura > kColunas) {
                ++linha;
                coluna = 0;
            }
        };
        // Places a field under its caption and moves the cursor past it. The order of the calls is
        // the layout, so a field put in between shifts those after it. A largura above kColunas
        // would not fit on any line.
        auto por = [&](const QString &rotulo, QWidget *w, int largura = 1) {
            lugar(largura);
            grade->addWidget(new QLabel(rotulo, corpo()), linha * 2, coluna);
            grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
            coluna += largura;
            return w;
        };
        // Makes a named field with a length limit, in capitals unless told otherwise. textEdited
        // answers to the user's typing and not to setText, so rewriting the text here does not
        // call the handler again, and values loaded from the row keep their case.
        auto edit = [&](const char *nome, int maximo, bool maiusculas = true) {
            auto *e = new QLineEdit(corpo());
            e->setObjectName(QString::fromLatin1(nome));
            e->setMaxLength(maximo);
            if (maiusculas)
                QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                    // setText sends the cursor to the end; without putting it back, a letter typed
                    // in the middle of a word would throw the user out of place.
                    const int p = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(p);
                });
            return e;
        };
        // A reference, not a copy: what validarArea changes in m_cad.dados further down is seen
        // through d as well.
        const DadosCadastroCliente &d = cad.dados;
        edtNome = edit("edtNome", 40);
        por(QStringLiteral("Nome"), edtNome, 3);
        edtFone = soDigitosCadastro(edit("edtFone", 20, false), 20);
        por(QStringLiteral("Telefone"), edtFone);
        cbDocumento = new QComboBox(corpo());
        cbDocumento->setObjectName(QStringLiteral("cbDocumento"));
        // Entries go in the order of tiposDocumento(), and the code later uses the box's index
        // directly as the index into that list. Sorting or adding a blank entry would break
        // aplicarTipo and confirmar.
        for (const tDadosDocIdentificacao &t : cad.tiposDocumento())
            cbDocumento->addItem(t.DOI_NOME, t.DOI_CODIGO);
        por(QStringLiteral("Documento"), cbDocumento);
        edtDocumento = edit("edtDocumento", 20, false);
        lblDocumento = new QLabel(corpo());
        // Placed by hand instead of through por, because aplicarTipo rewrites this caption with
        // the name of the chosen document type and needs the label kept in a member.
        lugar(2);
        grade->addWidget(lblDocumento, linha * 2, coluna);
        grade->addWidget(edtDocumento, linha * 2 + 1, coluna, 1, 2);
        coluna += 2;
        edtEndereco = edit("edtEndereco", 40);
        // In street-registry mode the address text comes from the lookup, so that it agrees with
        // LGR_CODIGO; typing over it would part the two.
        edtEndereco->setReadOnly(cad.areaAtuacao());
        auto *endereco = new QWidget(corpo());
        auto *le = new QHBoxLayout(endereco);
        le->setContentsMargins(0, 0, 0, 0);
        le->addWidget(edtEndereco, 1);
        btnLogradouro = new QPushButton(QStringLiteral("[F2]"), endereco);
        btnLogradouro->setObjectName(QStringLiteral("btnLogradouro"));
        btnLogradouro->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
        // The lookup fills the address and postal code from the registry in either address mode.
        le->addWidget(btnLogradouro);
        por(QStringLiteral("Endereço"), endereco, 3);
        // Street-registry mode: the street's type and the sector (its region) beside the address.
        edtTipoLogradouro = edit("edtTipoLogradouro", 20, false);
        edtTipoLogradouro->setReadOnly(true);
        // Without focus the field is skipped by Enter and Esc, which walk the form through
        // focusNextChild and focusPreviousChild.
        edtTipoLogradouro->setFocusPolicy(Qt::NoFocus);
        edtSetor = edit("edtSetor", 40, false);
        edtSetor->setReadOnly(true);
        edtSetor->setFocusPolicy(Qt::NoFocus);
        if (cad.areaAtuacao()) {
            por(QStringLiteral("Tipo de Logradouro"), edtTipoLogradouro);
            por(QStringLiteral("Setor"), edtSetor, 2);
        } else {
            edtTipoLogradouro->hide();
            edtSetor->hide();
        }
        // Created even when it is not shown: the row's number is loaded into it, and confirmar
        // reads it back, so a hidden field saves the number it was given.
        edtNumero = soDigitosCadastro(edit("edtNumero", 8, false), 8);
        // The house number belongs to a street of the registry; a free address carries it in its
        // text, except on a terminal that issues the consumer invoice, whose address asks for it.
        if (cad.areaAtuacao() || (MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT))
            por(QStringLiteral("Número"), edtNumero);
        else
            edtNumero->hide();
        edtCompl = edit("edtCompl", 20);
        por(QStringLiteral("Complemento"), edtCompl);
        edtBairro = edit("edtBairro", 20);
        // Asked of the mode, not of the field: nothing shows before the dialog does, and a field
        // left out of the grid would sit over the heading as a stray box.
        const bool bairro = cad.modoTaxa() != QLatin1String("B");
        // In mode "B" confirmar takes the district from the region chosen in the fee box, so there
        // is nothing to type here.
        edtBairro->setVisible(bairro);
        if (bairro)
            por(QStringLiteral("Bairro"), edtBairro);
        edtCEP = edit("edtCEP", 9, false);
        // With this mask an empty field still returns its separator, "-", from text(). Testing
        // isEmpty() would not find it blank, which is why cepDigitado and confirmar look for a
        // digit instead.
        edtCEP->setInputMask(QStringLiteral("00000-000;_"));
        // The postal code is typed outside the street registry, and on a terminal that issues the
        // consumer invoice, whose address needs it.
        edtCEP->setEnabled(!cad.areaAtuacao() || (MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT));
        por(QStringLiteral("CEP"), edtCEP);
        edtCidade = soDigitosCadastro(edit("edtCidade", 7, false), 7); // the IBGE's seven digits
        auto *cidade = new QWidget(corpo());
        auto *lc = new QHBoxLayout(cidade);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->addWidget(edtCidade);
        btnCidade = new QPushButton(QStringLiteral("[F2]"), cidade);
        btnCidade->setObjectName(QStringLiteral("btnCidade"));
        // A click on this button leaves the focus in the city field, so opening the search does
        // not first run sairCidade on a half-typed code.
        btnCidade->setFocusPolicy(Qt::NoFocus);
        lc->addWidget(btnCidade);
        lblCidade = new QLabel(cidade);
        lblCidade->setObjectName(QStringLiteral("lblCidade"));
        // Shows the name as it is written; otherwise Qt could take text that looks like markup for
        // rich text.
        lblCidade->setTextFormat(Qt::PlainText);
        lc->addWidget(lblCidade, 1);
        por(QStringLiteral("Cidade"), cidade, 2);
        edtReferencia = edit("edtReferencia", 40);
        por(QStringLiteral("Ponto de Referência"), edtReferencia, 2);
        edtNascimento = edit("edtNascimento", 10, false);
        // As with the postal code, an empty date reads as "//", not as an empty string.
        edtNascimento->setInputMask(QStringLiteral("00/00/0000;_"));
        por(QStringLiteral("Nascimento"), edtNascimento);
        edtObservacao = edit("edtObservacao", 40);
        por(QStringLiteral("Observação"), edtObservacao, 2);
        edtEmail = edit("edtEmail", 50, false);
        por(QStringLiteral("E-Mail"), edtEmail, 2);
        auto *dtCad = new QLabel(d.CLI_DTCAD.toString(QStringLiteral("dd/MM/yyyy")), corpo());
        por(QStringLiteral("Data de Cadastro"), dtCad);
        cbConvenio = new QComboBox(corpo());
        cbConvenio->setObjectName(QStringLiteral("cbConvenio"));
        // Row 0 is the blank choice and carries 0, which confirmar saves as no agreement. A stored
        // code missing from the list also lands here when the row is loaded.
        cbConvenio->addItem(QString(), 0);
        for (const auto &c : cad.convenios())
            cbConvenio->addItem(c.CNV_NOME, c.CNV_CODIGO);
        por(QStringLiteral("Convênio"), cbConvenio, 2);
        cbTaxa = new QComboBox(corpo());
        cbTaxa->setObjectName(QStringLiteral("cbTaxa"));
        // Data 0 means no fee. The rows below carry their position in taxas() plus one, so row
        // number and data are equal: taxas()[2] sits in row 3 with data 3. Code reading the box
        // must subtract 1 before indexing and treat 0 apart.
        cbTaxa->addItem(QString(), 0);
        for (int i = 0; i < int(cad.taxas().size()); ++i)
            cbTaxa->addItem(cad.taxas()[size_t(i)].descricao, i + 1);
        // Closed to the user in street-registry mode, where validarArea picks the row from the
        // house number, and in mode "T" when the fee is fixed. setCurrentIndex still works on a
        // disabled box.
        cbTaxa->setEnabled(!cad.areaAtuacao() && !(cad.modoTaxa() == QLatin1String("T") && cad.taxaFixa()));
        por(cad.legendaTaxa(), cbTaxa, 2);
        // The fee box's own search (letters, digits, blank and back-space), on the box and on its
        // open list.
        cbTaxa->installEventFilter(this);
        cbTaxa->view()->installEventFilter(this);
        chkLimite = new QCheckBox(QStringLiteral("Limite"), corpo());
        chkLimite->setObjectName(QStringLiteral("chkLimite"));
        edtLimite = edit("edtLimite", 12, false);
        Untfuncoes::CampoValor(edtLimite, Untfuncoes::FormatoValor{2, 9, false, false});
        por(QString(), chkLimite);
        por(QStringLiteral("Valor Limite"), edtLimite);
        chkBloqueado = new QCheckBox(QStringLiteral("Bloqueado"), corpo());
        chkBloqueado->setObjectName(QStringLiteral("chkBloqueado"));
        por(QString(), chkBloqueado);
        chkBrinde = new QCheckBox(QStringLiteral("Brinde"), corpo());
        chkBrinde->setObjectName(QStringLiteral("chkBrinde"));
        por(QString(), chkBrinde);
        edtCartao = soDigitosCadastro(edit("edtCartao", 15, false), 15);
        edtMatricula = edit("edtMatricula", 15);
        edtDotz = edit("edtDotz", 16, false);
        // Trimmed and in capitals, so "s " in the setting counts as "S"; any other value, an empty
        // one included, leaves the field out.
        const auto cfg = [](const char *k) { return MDSettings->LerConfiguracao(QString::fromLatin1(k)).trimmed().toUpper(); };
        // A field left out by its setting is hidden but still loaded below and read by confirmar,
        // so saving does not blank a value the user could not see.
        if (cfg("CFG_CLITRABCARTAO") == QLatin1String("S"))
            por(QStringLiteral("Nº Cartão"), edtCartao);
        else
            edtCartao->hide();
        if (cfg("CFG_CLITRABMATRIC") == QLatin1String("S"))
            por(QStringLiteral("Matrícula"), edtMatricula);
        else
            edtMatricula->hide();
        if (cfg("CFG_FIDELIDADETIPO") == QLatin1String("1"))
            por(QStringLiteral("Cartão Dotz"), edtDotz);
        else
            edtDotz->hide();

        auto *botoes = new QHBoxLayout;
        layoutCorpo()->addLayout(botoes);
        botoes->addStretch();
        btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), corpo());
        btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
        estiloBotaoPrincipal(btnConfirmar);
        btnCancelar = new QPushButton(QStringLiteral("Cancelar [F7]"), corpo());
        btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
        // When the document is mandatory the form cannot be cancelled. F7, Esc on the name and the
        // title bar ask this button's state instead of keeping a flag of their own, so it must
        // stay the one place where that is decided.
        btnCancelar->setEnabled(!cad.documentoObrigatorio());
        btnHistorico = new QPushButton(QStringLiteral("Histórico [F3]"), corpo());
        btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
        btnRota = new QPushButton(QStringLiteral("Consulta de Rota [F8]"), corpo());
        btnRota->setObjectName(QStringLiteral("btnRota"));
        // Kept out of the Enter and Tab path; a click on them does not make the current field lose
        // the focus and run its exit check.
        for (QPushButton *b : {btnHistorico, btnRota})
            b->setFocusPolicy(Qt::NoFocus);
        // Both go in at position 0, so the second ends up first: Histórico, Consulta de Rota, the
        // stretch, Confirmar, Cancelar.
        botoes->insertWidget(0, btnRota);
        botoes->insertWidget(0, btnHistorico);
        botoes->addWidget(btnConfirmar);
        botoes->addWidget(btnCancelar);

        // The row as it was read.
        edtNome->setText(d.CLI_NOME);
        edtFone->setText(d.CLI_FONE);
        // A stored type that is not in the list falls back to the first entry. With an empty list
        // the box stays at index -1, which aplicarTipo and confirmar both handle.
        int tipo = 0;
        for (int i = 0; i < int(cad.tiposDocumento().size()); ++i)
            if (cad.tiposDocumento()[size_t(i)].DOI_CODIGO == d.DOI_CODIGO)
                tipo = i;
        cbDocumento->setCurrentIndex(tipo);
        // Called by hand, since the box's signal is not connected yet, and before the number is
        // set, so that the text enters a field that already has its type's mask.
        aplicarTipo();
        edtDocumento->setText(d.DOC_DOCUMENTO);
        edtEndereco->setText(d.CLI_ENDERECO);
        // Zero stands for no number and is shown as an empty field; confirmar turns the empty
        // field back into 0. The city code below works the same way.
        edtNumero->setText(d.CLI_ENDNUM > 0 ? QString::number(d.CLI_ENDNUM) : QString());
        edtCompl->setText(d.CLI_COMPL);
        edtBairro->setText(d.CLI_BAIRRO);
        edtCEP->setText(d.CLI_CEP);
        edtCidade->setText(d.CID_CODIGO > 0 ? QString::number(d.CID_CODIGO) : QString());
        // An unknown city leaves the label empty without a warning here; sairCidade gives the
        // warning once the user has been in the field.
        if (QString nome; d.CID_CODIGO > 0 && CadastroCliente::ExibirCidade(d.CID_CODIGO, nome))
            lblCidade->setText(nome);
        edtReferencia->setText(d.CLI_REFERENCIA);
        edtNascimento->setText(d.CLI_DTNASC.isValid() ? d.CLI_DTNASC.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        edtObservacao->setText(d.CLI_OBSERVACAO);
        edtEmail->setText(d.CLI_EMAIL);
        cbConvenio->setCurrentIndex(std::max(0, cbConvenio->findData(d.CNV_CODIGO)));
        // Stops at the first match. In mode "R" with REG_CODIGO 4 and rows of regions 2 and 4, the
        // match is i = 1 and box row 2 is chosen. A code of 0 matches nothing, and without a match
        // the box stays on its blank row.
        for (int i = 0; i < int(cad.taxas().size()); ++i) {
            const auto &t = cad.taxas()[size_t(i)];
            // The region modes find the customer's region; mode "T" and the others (empty or any
            // other value alike) his fee entry, the only fee column they keep.
            const bool regiao = cad.modoTaxa() == QLatin1String("R") || cad.modoTaxa() == QLatin1String("B");
            if (!regiao ? t.TXE_CODIGO == d.TXE_CODIGO && d.TXE_CODIGO > 0 : t.REG_CODIGO == d.REG_CODIGO && d.REG_CODIGO > 0) {
                cbTaxa->setCurrentIndex(i + 1);
                break;
            }
        }
        chkLimite->setChecked(d.CLI_LIMITE == QLatin1String("S"));
        edtLimite->setText(d.CLI_LIMITEDBT.format(QStringLiteral("0.00")));
        // Set by hand because the connection that ties this field to the check box is made further
        // down.
        edtLimite->setEnabled(chkLimite->isChecked());
        chkBloqueado->setChecked(d.CLI_BLOQUEADO.toUpper() == QLatin1String("S"));
        chkBrinde->setChecked(d.CLI_BRINDE == QLatin1String("S"));
        edtCartao->setText(d.CLI_CARTAO);
        // A new record that opens with a card number already filled in keeps that number: the
        // field is locked against changes.
        edtCartao->setEnabled(!(cad.novo() && !d.CLI_CARTAO.isEmpty()));
        edtMatricula->setText(d.CLI_MATRICULA);
        edtDotz->setText(d.CLI_DOTZID);
        // The check comes before mostrarRua, which reads the region and the fee row that the check
        // may change. A number outside the ranges is not told while the form opens; saidaNumero
        // tells it when the field is left or the save is asked for.
        if (cad.areaAtuacao()) {
            // The customer's stored street is the street in use: his number is checked against its
            // ranges, which may move his region.
            if (d.CLI_ENDNUM > 0 && d.LGR_CODIGO > 0)
                (void)validarArea(d.CLI_ENDNUM);
            mostrarRua();
        }

        // The number typed belonged to the former type and its mask, so it is dropped once the new
        // mask is in place.
        QObject::connect(cbDocumento, &QComboBox::currentIndexChanged, this, [this] {
            aplicarTipo();
            edtDocumento->clear();
        });
        QObject::connect(chkLimite, &QCheckBox::toggled, edtLimite, &QLineEdit::setEnabled);
        // Changing the blocked flag may need a supervisor; refused, the box goes back.
        m_autorizarBloqueio = MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTBLOQCLI")).trimmed().toUpper() == QLatin1String("S");
        // toggled arrives after the box has changed, so marcado is the new state and the one to
        // restore is its opposite: ticking gives true, and a refusal puts back false. Both ticking
        // and unticking ask for the supervisor.
        QObject::connect(chkBloqueado, &QCheckBox::toggled, this, [this](bool marcado) {
            if (!m_pronto || m_cancelando || !m_autorizarBloqueio)
                return;
            QString supervisor;
            if (!TfrmAutorizar::ExibirForm(supervisor)) {
                // Without the blocker, putting the box back would fire toggled again and ask for
                // the supervisor a second time.
                const QSignalBlocker sem(chkBloqueado);
                chkBloqueado->setChecked(!marcado);
            }
        });
        // The name shown belongs to the old code, so the first key typed removes it. A setText, as
        // after the search, does not fire textEdited and leaves the label alone.
        QObject::connect(edtCidade, &QLineEdit::textEdited, lblCidade, &QLabel::clear);
        QObject::connect(edtCidade, &QLineEdit::editingFinished, this, [this] { (void)sairCidade(); });
        QObject::connect(btnCidade, &QPushButton::clicked, this, [this] { pesquisarCidade(); });
        // Leaving the field with a number that ValidarDocumento turns down brings the focus back.
        // The test on i covers an empty list of types, where there is nothing to index.
        QObject::connect(edtDocumento, &QLineEdit::editingFinished, this, [this] {
            const int i = cbDocumento->currentIndex();
            if (i >= 0 && !m_cad.ValidarDocumento(m_cad.tiposDocumento()[size_t(i)].DOI_CODIGO, edtDocumento->text()))
                edtDocumento->setFocus();
        });
        QObject::connect(edtNumero, &QLineEdit::editingFinished, this, [this] { (void)saidaNumero(); });
        QObject::connect(btnHistorico, &QPushButton::clicked, this, [this] { historico(); });
        QObject::connect(btnRota, &QPushButton::clicked, this, [this] { rota(); });
        QObject::connect(btnLogradouro, &QPushButton::clicked, this, [this] { escolherLogradouro(); });
        QObject::connect(edtCEP, &QLineEdit::editingFinished, this, [this] { cepDigitado(); });
        QObject::connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
        QObject::connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
        edtNome->setFocus();
        // Last of all: until here the blocked-flag handler does nothing.
        m_pronto = true;
    }

protected:
    // The title bar's close button cancels as "Cancelar [F7]" does.
    void fecharPelaBarra() override
    {
        if (btnCancelar->isEnabled())
            cancelar();
    }
    // Receives the keys that the focused widget did not use itself. Combinations with Shift, Ctrl
    // or Alt go to the base class, so Shift+F2, for one, is not taken for F2; the keypad's Enter
    // carries none of these and works like the main one.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return DialogoMendro::keyPressEvent(e);
        switch (e->key()) {
        case Qt::Key_F2:
            // F2 depends on the focus: the city search from the city field, the street lookup from
            // anywhere else.
            if (focusWidget() == edtCidade)
                pesquisarCidade();
            else
                escolherLogradouro();
            return;
        case Qt::Key_F3: historico(); return;
        case Qt::Key_F8: rota(); return;
        case Qt::Key_F5: confirmar(); return;
        case Qt::Key_F7:
            if (btnCancelar->isEnabled())
                cancelar();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter walks forward through the fields and saves when it reaches this check box.
            if (focusWidget() == chkBrinde)
                confirmar();
            else
                focusNextChild();
            return;
        case Qt::Key_Escape:
            // Esc walks back one field at a time; on the name, the first field, there is nowhere
            // further back and it becomes a cancel, if cancelling is allowed.
            if (focusWidget() == edtNome) {
                if (btnCancelar->isEnabled())
                    cancelar();
            } else {
                focusPreviousChild();
            }
            return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Returning true swallows the key, so the combo box's own type-ahead does not move the
        // selection as well. Keys that buscaTaxa declines go on as usual.
        if (e->type() == QEvent::KeyPress && (o == cbTaxa || o == cbTaxa->view()) && buscaTaxa(*static_cast<QKeyEvent *>(e)))
            return true;
        return DialogoMendro::eventFilter(o, e);
    }

private:
    // A key on the fee box: a letter or digit joins the search text, kept while the screen lives,
    // and the list goes to the first description that begins with it, capitals as typed;
    // back-space takes the last character off; each of them, and a blank, opens the list.
    bool buscaTaxa(const QKeyEvent &k)
    {
        // Shift is let through on purpose, because the comparison below respects capitals.
        if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QString t = k.text();
        // Tested by key code, as back-space also carries a control character as text. On an empty
        // search text chop does nothing, and the selected row stays where it is.
        if (k.key() == Qt::Key_Backspace) {
            m_buscaTaxa.chop(1);
        } else if (t.size() == 1 && t.at(0).isLetterOrNumber()) {
            m_buscaTaxa += t;
            // With rows "Centro" and "Cerrado", typing "Ce" stops at "Centro" and a further "r"
            // moves to "Cerrado". If no row fits, the selection stays but the letter remains in
            // the search text, so later letters cannot match until back-space removes it.
            for (int i = 0; i < cbTaxa->count(); ++i)
                if (cbTaxa->itemText(i).startsWith(m_buscaTaxa, Qt::CaseSensitive)) {
                    cbTaxa->setCurrentIndex(i);
                    // The open list has its own current row; setting it too keeps the highlight on
                    // the row just found.
                    cbTaxa->view()->setCurrentIndex(cbTaxa->model()->index(i, cbTaxa->modelColumn()));
                    break;
                }
        } else if (t != QLatin1String(" ")) {
            // Arrows, Enter, Esc and the like are left to the box and its list.
            return false;
        }
        if (!cbTaxa->view()->isVisible())
            cbTaxa->showPopup();
        return true;
    }
    // Gives the number field the caption and mask of the chosen type. Runs once on loading and
    // again at each change of type; with no type chosen it leaves both as they are.
    void aplicarTipo()
    {
        const int i = cbDocumento->currentIndex();
        if (i < 0)
            return;
        const tDadosDocIdentificacao &t = m_cad.tiposDocumento()[size_t(i)];
        lblDocumento->setText(t.DOI_NOME);
        // the kind's mask with its required digits; a CNPJ's first twelve places take letters too
        edtDocumento->setInputMask(ValidacaoDocumento::MascaraEdicao(t, true));
    }
    // The registry lookup behind F2 and its button. It starts from the street in use, and the
    // lookup hands back the street's name as its result, with the postal code and street code
    // through the two variables.
    void escolherLogradouro()
    {
        QString cep;
        int codigo = m_cad.dados.LGR_CODIGO;
        const QString rua = TfrmConsLogrClie::ExibirForm(cep, codigo);
        if (!m_cad.areaAtuacao()) {
            // Free address: the registry only fills the address and its postal code.
            if (!rua.isEmpty()) {
                edtEndereco->setText(rua.left(40));
                edtCEP->setText(cep);
                // isHidden tells whether hide() was called on the field itself, which is the
                // question here: was the number left out of the form.
                if (edtNumero->isHidden())
                    edtCompl->setFocus();
                else
                    edtNumero->setFocus();
            }
            return;
        }
        // Taken over before the name is looked at, so mostrarRua works with the code the lookup
        // returned even when no name came back.
        m_cad.dados.LGR_CODIGO = codigo;
        if (!rua.isEmpty()) {
            edtEndereco->setText(rua.left(40));
            edtCEP->setText(cep);
            // Remembers which postal code came from the registry; the test further down compares
            // the box with it on a later lookup that ends without a choice.
            m_cad.cepRegistro = cep;
            mostrarRua();
            // The number already typed is checked against the new street. When it is refused,
            // saidaNumero has given the warning and set the focus itself, so the user ends in the
            // number field either way.
            if (saidaNumero())
                edtNumero->setFocus();
            return;
        }
        // Nothing chosen while the box shows a postal code other than the registry's last one:
        // the address no longer names a street of the registry.
        if (!m_cad.cepRegistro.isEmpty() && edtCEP->text() != m_cad.cepRegistro) {
            edtEndereco->clear();
            edtCEP->clear();
        }
        mostrarRua();
    }
    // Finds the street from a typed postal code. Works in street-registry mode with the field
    // enabled, that is, on a terminal that issues the consumer invoice; in free-address mode the
    // code is plain text and nothing is looked up.
    void cepDigitado()
    {
        if (!m_cad.areaAtuacao() || !edtCEP->isEnabled())
            return;
        if (!edtCEP->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            edtEndereco->clear();
            edtCEP->setFocus();
            return;
        }
        // The screen goes into dados before the lookup because the fields are refilled from dados
        // afterwards; whatever the lookup does not change thus returns as it was.
        m_cad.dados.CLI_ENDERECO = edtEndereco->text();
        m_cad.dados.CLI_CEP = edtCEP->text();
        const int linhas = m_cad.ExibirLogradouro(edtCEP->text());
        // More than one street has this postal code, so the user picks. Closing the list without a
        // choice empties the address but keeps the postal code as typed.
        if (linhas > 1) {
            QString cep = edtCEP->text();
            int codigo = 0;
            const QString rua = TfrmConsLogrClie::ExibirForm(cep, codigo);
            m_cad.dados.CLI_ENDERECO = rua;
            m_cad.dados.LGR_CODIGO = codigo;
            if (!rua.isEmpty()) {
                m_cad.dados.CLI_CEP = cep;
                m_cad.cepRegistro = cep;
            }
        }
        edtEndereco->setText(m_cad.dados.CLI_ENDERECO.left(40));
        edtCEP->setText(m_cad.dados.CLI_CEP);
        mostrarRua();
        (void)saidaNumero();
    }
    // Leaving the house number: in street-registry mode a number must lie in the ranges of the
    // street in use; the region of its range becomes the customer's.
    bool saidaNumero()
    {
        // toInt gives 0 for an empty field. A blank does not touch CLI_ENDNUM here; confirmar
        // stores the 0 when saving.
        const int numero = edtNumero->text().toInt();
        if (!edtNumero->text().trimmed().isEmpty())
            m_cad.dados.CLI_ENDNUM = numero;
        // Outside street-registry mode, and for a blank or zero number, there is no range to check
        // and the field may be left.
        if (!m_cad.areaAtuacao() || numero <= 0)
            return true;
        if (!validarArea(numero)) {
            Avisos::aviso(QStringLiteral("Esse cliente não pertence a sua área de atuação ."));
            edtNumero->setFocus();
            return false;
        }
        return true;
    }
    // Wraps the ValidarArea of m_cad and carries its region over to the screen. False means the
    // street does not take the number. True with region 0 means accepted with no region to set,
    // and fee box and region stay as they are.
    bool validarArea(int numero)
    {
        int regiao = 0;
        if (!m_cad.ValidarArea(m_cad.dados.LGR_CODIGO, numero, &regiao))
            return false;
        if (regiao > 0) {
            // linhaRegiao already answers with a box row: a region found at taxas()[2] gives 3. It
            // gives -1 for a region without a fee row, and the box then keeps its selection.
            const int linha = linhaRegiao(regiao);
            if (linha >= 0)
                cbTaxa->setCurrentIndex(linha);
            m_cad.dados.REG_CODIGO = regiao;
            // After the box and REG_CODIGO, since the sector shown is worked out from both.
            mostrarRua();
        }
        return true;
    }
    // The box row of the first fee entry of the region, one more than its index in taxas() because
    // of the blank row. Not found is -1 and not 0, since 0 is the blank row itself.
    int linhaRegiao(int regiao) const
    {
        for (int i = 0; i < int(m_cad.taxas().size()); ++i)
            if (m_cad.taxas()[size_t(i)].REG_CODIGO == regiao)
                return i + 1;
        return -1;
    }
    // The street type of the street in use and the sector: the fee row's region when the
    // customer has one.
    void mostrarRua()
    {
        CadastroCliente::RuaRegistro rua;
        // A street code the registry does not know empties the type, so the type of a former
        // street does not stay on view.
        edtTipoLogradouro->setText(CadastroCliente::DadosLogradouro(m_cad.dados.LGR_CODIGO, rua) ? rua.TPL_DESCRICAO : QString());
        const int taxa = cbTaxa->currentData().toInt();
        // Needs both a region on the customer and a fee row chosen; taxa is the row's data, so
        // taxa - 1 is its place in taxas(), and the test taxa > 0 keeps the blank row from
        // indexing -1.
        edtSetor->setText(m_cad.dados.REG_CODIGO >= 1 && taxa > 0 ? m_cad.taxas()[size_t(taxa - 1)].REG_NOME : QString());
    }
    // Copies the screen into m_cad.dados and asks for the save. The dialog closes when Gravar
    // succeeds; otherwise it stays open with the fields as typed, and a new attempt copies them
    // all again.
    void confirmar()
    {
        // The save runs the house-number exit first: in street-registry mode a number outside the
        // ranges of the street in use is told and keeps the focus.
        if (!saidaNumero())
            return;
        DadosCadastroCliente &d = m_cad.dados;
        d.CLI_NOME = edtNome->text().trimmed();
        d.CLI_FONE = edtFone->text().trimmed();
        const int tipo = cbDocumento->currentIndex();
        // Without a chosen type the code is 0, which also avoids indexing the list with -1.
        d.DOI_CODIGO = tipo >= 0 ? m_cad.tiposDocumento()[size_t(tipo)].DOI_CODIGO : 0;
        d.DOC_DOCUMENTO = edtDocumento->text().trimmed();
        d.CLI_ENDERECO = edtEndereco->text().trimmed();
        d.CLI_ENDNUM = edtNumero->text().toInt();
        d.CLI_COMPL = edtCompl->text();
        d.CLI_BAIRRO = edtBairro->text();
        // The district mode: the district is the chosen region's name, whole.
        if (m_cad.modoTaxa() == QLatin1String("B") && cbTaxa->currentData().toInt() > 0)
            d.CLI_BAIRRO = m_cad.taxas()[size_t(cbTaxa->currentData().toInt() - 1)].REG_NOME;
        // A field holding nothing but the mask's hyphen is saved as an empty string.
        d.CLI_CEP = edtCEP->text().contains(QRegularExpression(QStringLiteral("\\d"))) ? edtCEP->text() : QString();
        d.CID_CODIGO = edtCidade->text().toInt();
        d.CLI_REFERENCIA = edtReferencia->text();
        d.CLI_OBSERVACAO = edtObservacao->text();
        d.CLI_EMAIL = edtEmail->text();
        // Cleared at each attempt, so a date put right after a refusal does not stay marked as
        // wrong.
        d.dataNascimentoInvalida = false;
        if (edtNascimento->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            // Catches dates that fit the mask but do not exist: "31/02/2000" gives an invalid
            // QDate and raises the flag, while CLI_DTNASC keeps its former value.
            const QDate nasc = QDate::fromString(edtNascimento->text(), QStringLiteral("dd/MM/yyyy"));
            d.dataNascimentoInvalida = !nasc.isValid(); // told by the save, after the other checks
            if (nasc.isValid())
                d.CLI_DTNASC = nasc;
        }
        d.CNV_CODIGO = cbConvenio->currentData().toInt();
        // The data is one more than the index: 3 reads taxas()[2]. Fee and region are both taken
        // from that one row, so the two codes saved belong together.
        const int taxa = cbTaxa->currentData().toInt();
        // The box is what is saved: an empty box is no fee, even for a new customer who opened
        // with the suggested entry (the save then asks a delivery customer for one).
        d.TXE_CODIGO = taxa > 0 ? m_cad.taxas()[size_t(taxa - 1)].TXE_CODIGO : 0;
        d.REG_CODIGO = taxa > 0 ? m_cad.taxas()[size_t(taxa - 1)].REG_CODIGO : 0;
        d.CLI_LIMITE = chkLimite->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        d.CLI_LIMITEDBT = Untfuncoes::LerCampoValor(edtLimite);
        d.CLI_BLOQUEADO = chkBloqueado->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        d.CLI_BRINDE = chkBrinde->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        d.CLI_CARTAO = edtCartao->text();
        d.CLI_MATRICULA = edtMatricula->text();
        d.CLI_DOTZID = edtDotz->text();
        // recusouData tells a refusal over the birth date from the other reasons, and sends the
        // user straight to that field.
        if (m_cad.Gravar())
            accept();
        else if (m_cad.recusouData())
            edtNascimento->setFocus();
    }
    void cancelar()
    {
        // Set while the question is open so that a change of the blocked box in that time does not
        // ask for a supervisor; it must be cleared again below, or the check would stay off after
        // the user decides to go on.
        m_cancelando = true;
        if (Untfuncoes::Confirmar(QStringLiteral("Deseja realmente cancelar?"), false, 2))
            reject();
        else
            edtNome->setFocus();
        m_cancelando = false;
    }
    // Leaving the city code: a code given must be registered; its name and state are shown.
    bool sairCidade()
    {
        // True means the field may be left: it is blank, or the code is registered. The label is
        // emptied first, so no outcome leaves the name of another city beside the code.
        const QString texto = edtCidade->text().trimmed();
        lblCidade->clear();
        if (texto.isEmpty())
            return true;
        QString nome;
        if (CadastroCliente::ExibirCidade(texto.toInt(), nome)) {
            lblCidade->setText(nome);
            return true;
        }
        Avisos::aviso(QStringLiteral("Código da cidade não cadastrado."));
        // Emptied before the focus returns: a blank code is accepted, so the user can move on
        // without getting the same warning again.
        edtCidade->clear();
        edtCidade->setFocus();
        return false;
    }
    void pesquisarCidade()
    {
        // Names the column wanted from the chosen row; after a successful search its Valor holds
        // the city code, read below.
        QVector<TChave> chave{{QStringLiteral("CID_CODIGO"), {}}};
        if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cidade"), {{QStringLiteral("Descrição"), QStringLiteral("CID_NOME")}},
                                      {{QStringLiteral("CID_NOME"), QStringLiteral("Descrição"), {}, false},
                                       {QStringLiteral("CID_CODIGO"), QStringLiteral("Código"), {}, false}},
                                      chave, QStringLiteral("CADCIDADE"), QString())) {
            edtCidade->setFocus();
            return;
        }
        edtCidade->setText(chave.first().Valor);
        edtCidade->setFocus();
        if (sairCidade()) // as Enter in the field
            focusNextChild();
    }
    // Edits the history as a list of lines. The result goes straight into m_cad.dados, not through
    // a field of the form, so it waits there until confirmar saves the record.
    void historico()
    {
        // "\r\n" must come first in the pattern: otherwise a Windows line end would count as two
        // breaks and add an empty line. The text is joined with "\r\n" whatever it used before,
        // but if the text screen is not confirmed it keeps its own line ends.
        QStringList linhas = m_cad.dados.CLI_HISTORICO.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (TfrmTexto::ExibirForm(QStringLiteral("Histórico de Cliente"), linhas, false))
            m_cad.dados.CLI_HISTORICO = linhas.join(QStringLiteral("\r\n"));
    }
    // Sends the address as it stands on the screen, unsaved changes included, with the customer's
    // code from dados. The city is required and is asked for before anything is called.
    void rota()
    {
        if (edtCidade->text().trimmed().isEmpty()) {
            Avisos::aviso(QStringLiteral("Favor informar o código da cidade."));
            return;
        }
        (void)chamarOuAvisar(TelasCliente::instancia().ConsultarRota, {true, QStringLiteral("A consulta de rota")}, m_cad.dados.CLI_CODIGO,
                             edtCidade->text().toInt(), edtEndereco->text().trimmed(), edtNumero->text().trimmed(), edtBairro->text().trimmed());
    }

    // Belongs to ExibirForm; the dialog changes it but does not free it.
    CadastroCliente &m_cad;
    QLineEdit *edtTipoLogradouro, *edtSetor;
    QLineEdit *edtNome, *edtFone, *edtDocumento, *edtEndereco, *edtNumero, *edtCompl, *edtBairro, *edtCEP, *edtCidade, *edtReferencia,
        *edtNascimento, *edtObservacao, *edtEmail, *edtLimite, *edtCartao, *edtMatricula, *edtDotz;
    QLabel *lblDocumento;
    QComboBox *cbDocumento, *cbConvenio, *cbTaxa;
    QCheckBox *chkLimite, *chkBloqueado, *chkBrinde;
    QPushButton *btnLogradouro, *btnConfirmar, *btnCancelar, *btnCidade, *btnHistorico, *btnRota;
    QLabel *lblCidade;
    // What has been typed so far to search the fee box. Picking a row or closing the list does not
    // empty it.
    QString m_buscaTaxa;
    // m_pronto turns true when the constructor ends, m_cancelando is true while the cancel
    // question is open, and m_autorizarBloqueio holds the supervisor setting as read on opening.
    bool m_pronto = false, m_cancelando = false, m_autorizarBloqueio = false;
};

} // namespace

// Takes the customer to open from c and writes the outcome back into it. True means saved; false
// means the record could not be opened or the user gave up, and then the copying at the end is not
// reached.
bool TfrmCadCliente::ExibirForm(TelasCliente::Cadastro &c)
{
    // Declared before the dialog so that it is destroyed after it, as the dialog keeps a reference
    // to it.
    CadastroCliente cad;
    if (!cad.Abrir(c.CLI_CODIGO, c.Nome, c.Fone, c.Cartao, c.TipoVenda, c.DocumentoObrigatorio))
        return false;
    TelaCadCliente t(cad);
    // the whole screen, under the title bar of the sale (types 1 to 4) with its close button and
    // hh:nn clock, above the footer
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = c.TipoVenda >= 1 && c.TipoVenda <= 4 ? c.TipoVenda : 0,
                                                 .fechar = true,
                                                 .corpoInteiro = false,
                                                 .relogioSegundos = 30});
    if (t.exec() != QDialog::Accepted)
        return false;
    // Read from dados after the save, so the caller gets the values as they were stored, trimmed,
    // and the code the record has by then.
    c.CLI_CODIGO = cad.dados.CLI_CODIGO;
    c.DOI_CODIGO = cad.dados.DOI_CODIGO;
    c.Nome = cad.dados.CLI_NOME;
    c.Fone = cad.dados.CLI_FONE;
    c.Documento = cad.dados.DOC_DOCUMENTO;
    return true;
}
