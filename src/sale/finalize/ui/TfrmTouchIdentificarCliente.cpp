#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/finalize/IdentificacaoCliente.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {
constexpr int kTilesVisiveis = 2; // document types in view at a time
} // namespace

std::optional<TfrmTouchIdentificarCliente::Cliente> TfrmTouchIdentificarCliente::ExibirForm(const Entrada &e)
{
    using namespace IdentificacaoCliente;
    const bool CupomFidelidade = e.CupomFidelidade, Obrigatorio = e.Obrigatorio;
    const QString &sDoc = e.sDoc;
    int TipoDoc = e.TipoDoc;
    std::vector<tDadosDocIdentificacao> tipos = TiposDocumento();
    if (CupomFidelidade)
        TipoDoc = 2;
    int atual = TipoInicial(tipos, TipoDoc, sDoc);
    // The loyalty programmes identify by CPF: where type 2 is not the CPF, the CPF type stands in.
    if (CupomFidelidade && tipos[size_t(atual)].DOI_CODVALIDACAO != 1)
        for (int i = 0; i < int(tipos.size()); ++i)
            if (tipos[size_t(i)].DOI_CODVALIDACAO == 1) {
                atual = i;
                TipoDoc = tipos[size_t(i)].DOI_CODIGO;
                break;
            }

    DialogoVenda d(QStringLiteral("Identificar Cliente"));
    d.setObjectName(QStringLiteral("frmTouchIdentificarCliente"));
    // The close button leaves without a choice and keeps the last document; where the
    // identification is mandatory ("Cancelar" off) neither it nor Esc leaves.
    d.telaCheiaVenda({.tipoVenda = e.TipoVenda >= tvBalcao && e.TipoVenda <= tvManual ? e.TipoVenda : 0, .fechar = true,
                      .relogioSegundos = 30, .aoFechar = [&d, Obrigatorio] {
                          if (!Obrigatorio)
                              d.reject();
                      }});
    // The question wraps inside the dialog: a long programme name is read whole, never cut.
    auto *pergunta = new QLabel(CupomFidelidade ? QStringLiteral("Identificar consumidor do Programa de Fidelidade ") + e.ls_NomeProgFide
                                                : QStringLiteral("Identificação do cliente"),
                                d.corpo());
    pergunta->setObjectName(QStringLiteral("lblPergunta"));
    pergunta->setWordWrap(true);
    d.layoutCorpo()->addWidget(pergunta);
    auto *linhaTipos = new QHBoxLayout;
    auto *colunaTipos = new QVBoxLayout;
    auto *setasTipos = new QVBoxLayout;
    linhaTipos->addLayout(colunaTipos, 1);
    linhaTipos->addLayout(setasTipos);
    auto *lbDoc = new QLabel(d.corpo());
    lbDoc->setObjectName(QStringLiteral("lbDoc"));
    auto *edDoc = new QLineEdit(d.corpo());
    edDoc->setObjectName(QStringLiteral("edDocumento"));
    std::vector<QPushButton *> tiles; // one per document type, two in view at a time
    int primeiroTile = 0;
    auto mostrarTiles = [&] {
        primeiroTile = qBound(qMax(0, atual - (kTilesVisiveis - 1)), primeiroTile, atual);
        for (int i = 0; i < int(tiles.size()); ++i) {
            tiles[size_t(i)]->setVisible(!CupomFidelidade && i >= primeiroTile && i < primeiroTile + kTilesVisiveis);
            tiles[size_t(i)]->setChecked(i == atual);
        }
    };
    auto aplicarTipo = [&](int i, const QString &texto) {
        atual = i;
        lbDoc->setText(tipos[size_t(i)].DOI_NOME);
        edDoc->setInputMask(MascaraEntrada(tipos[size_t(i)]));
        edDoc->setText(texto);
        mostrarTiles();
    };
    std::function<void(QWidget *)> mostrarTeclados; // the keypads of the focused field, set below
    const bool tiposFixos = CupomFidelidade || (TipoDoc > 0 && e.CPF_PinPad);
    auto escolherTipo = [&](int i) {
        if (i < 0 || i >= int(tipos.size()))
            return;
        aplicarTipo(i, {});
        edDoc->setFocus();
        if (mostrarTeclados)
            mostrarTeclados(edDoc);
    };
    for (int i = 0; i < int(tipos.size()); ++i) {
        auto *b = new QPushButton(tipos[size_t(i)].DOI_NOME, d.corpo());
        b->setObjectName(QStringLiteral("btnTipo_") + tipos[size_t(i)].DOI_NOME);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->setEnabled(!tiposFixos);
        QObject::connect(b, &QPushButton::clicked, b, [&, i] { escolherTipo(i); });
        colunaTipos->addWidget(b);
        tiles.push_back(b);
    }
    // The up and down buttons step through the types; with two types or fewer all are in view
    // and the buttons are left out. A type given with a pin-pad capture cannot be changed.
    for (const auto &[nome, seta, passo] : {std::tuple{"btnTipoAcima", "▲", -1}, std::tuple{"btnTipoAbaixo", "▼", 1}}) {
        auto *b = new QPushButton(QString::fromUtf8(seta), d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setVisible(!CupomFidelidade && int(tipos.size()) > kTilesVisiveis);
        b->setEnabled(!(TipoDoc > 0 && e.CPF_PinPad));
        QObject::connect(b, &QPushButton::clicked, b, [&, passo] { escolherTipo(atual + passo); });
        setasTipos->addWidget(b);
    }
    d.layoutCorpo()->addLayout(linhaTipos);
    d.layoutCorpo()->addWidget(lbDoc);
    lbDoc->setVisible(!CupomFidelidade); // the loyalty number is a CPF: no document type is named
    d.layoutCorpo()->addWidget(edDoc);
    auto *edNome = new QLineEdit(e.Nome.toUpper(), d.corpo());
    edNome->setObjectName(QStringLiteral("edNome"));
    // The printers of maker "P" take 30 characters of the consumer's name.
    edNome->setMaxLength(Untecf::EcfMarca(MDIdentity->iECF) == QLatin1String("P") ? 30 : 48);
    auto *edEnd = new QLineEdit(e.Endereco.toUpper(), d.corpo());
    edEnd->setObjectName(QStringLiteral("edEndereco"));
    edEnd->setMaxLength(80);
    if (!CupomFidelidade) {
        d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Nome"), d.corpo()));
        d.layoutCorpo()->addWidget(edNome);
        d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Endereço"), d.corpo()));
        d.layoutCorpo()->addWidget(edEnd);
    } else {
        edNome->hide();
        edEnd->hide();
    }
    aplicarTipo(atual, sDoc);

    // The touch keypads: digits for the document (and the signs of a document without a mask),
    // the letters for the name and the address; each shows while its field has the focus.
    QLineEdit *campoLetras = edNome;
    bool limparNoPrimeiro = CupomFidelidade && !sDoc.isEmpty();
    std::function<void()> confirmar;
    auto *numeros = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", "\b", "0", "Limpar", "Enter"}, 3, [&](const QString &k) {
        if (k == QLatin1String("Enter")) {
            if (CupomFidelidade)
                confirmar();
            else
                edNome->setFocus();
            return;
        }
        if (limparNoPrimeiro) {
            edDoc->clear();
            limparNoPrimeiro = false;
        }
        if (!DialogoVenda::teclaDeEdicao(edDoc, k, {}))
            edDoc->insert(k); // a masked field steps over its separators by itself
        edDoc->setFocus();
    });
    numeros->setObjectName(QStringLiteral("pnlTecladoNumerico"));
    auto *sinais = d.teclado({":", "-", "/", ".", ")", "(", "+"}, 7, [&](const QString &k) {
        edDoc->insert(k);
        edDoc->setFocus();
    });
    sinais->setObjectName(QStringLiteral("pnlTecladoSinais"));
    QStringList letras;
    for (char c = 'A'; c <= 'Z'; ++c)
        letras << QString(QLatin1Char(c));
    letras << QStringLiteral("Ç") << QStringLiteral(",") << QStringLiteral(".") << QStringLiteral("Espaço") << QStringLiteral("\b")
           << QStringLiteral("Enter");
    auto *alfa = d.teclado(letras, 10, [&](const QString &k) {
        if (k == QLatin1String("Enter")) {
            if (campoLetras == edNome)
                edEnd->setFocus();
            else
                confirmar();
            return;
        }
        if (k == QLatin1String("\b"))
            DialogoVenda::apagarUltimo(campoLetras);
        else if (campoLetras->text().size() < campoLetras->maxLength())
            campoLetras->insert(k == QStringLiteral("Espaço") ? QStringLiteral(" ") : k);
        campoLetras->setFocus();
    });
    alfa->setObjectName(QStringLiteral("pnlTecladoAlfa"));
    mostrarTeclados = [&](QWidget *foco) {
        const bool documento = foco == edDoc || (foco != edNome && foco != edEnd);
        if (foco == edNome || foco == edEnd)
            campoLetras = static_cast<QLineEdit *>(foco);
        numeros->setVisible(documento);
        sinais->setVisible(documento && tipos[size_t(atual)].DOI_MASCARA.trimmed().isEmpty());
        alfa->setVisible(!documento && !CupomFidelidade);
    };
    QObject::connect(qApp, &QApplication::focusChanged, &d, [&](QWidget *, QWidget *agora) {
        if (agora && d.isAncestorOf(agora) && qobject_cast<QLineEdit *>(agora))
            mostrarTeclados(agora);
    });
    QObject::connect(edEnd, &QLineEdit::textEdited, edEnd, [edEnd](const QString &t) {
        const int pos = edEnd->cursorPosition();
        edEnd->setText(t.toUpper());
        edEnd->setCursorPosition(pos);
    });
    mostrarTeclados(edDoc);
    confirmar = [&] {
        if (Confirmar(tipos[size_t(atual)], edDoc->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')), edNome->text().toUpper(),
                      edEnd->text().toUpper(), Obrigatorio))
            d.accept();
        else
            edDoc->setFocus();
    };
    d.aoConfirmar = [&] {
        if (!CupomFidelidade && edDoc->hasFocus())
            edNome->setFocus();
        else if (edNome->hasFocus())
            edEnd->setFocus();
        else
            confirmar();
    };
    d.aoCancelar = [&] {
        if (Obrigatorio)
            return; // "Cancelar" is off: the identification must come back
        sDocumento.clear();
        d.reject();
    };
    // Typed on a physical keyboard at a terminal that issues NFC-e, a document of a type without a
    // mask takes only the characters such a document may hold (the masks filter the others).
    const bool nfce = MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
    d.aoTecla = [&, nfce](int, const QString &t) {
        if (!nfce || !edDoc->hasFocus() || !tipos[size_t(atual)].DOI_MASCARA.trimmed().isEmpty() || t.isEmpty() || !t.at(0).isPrint())
            return false;
        return std::any_of(t.begin(), t.end(), [](QChar c) { return !CaractereDocumentoLivre(c.toUpper()); });
    };
    auto *pinPad = d.botao(QStringLiteral("Obter no PinPad"), [&] {
        const QString cpf = CapturarCPFPinPad();
        if (!cpf.isEmpty())
            edDoc->setText(cpf);
        edDoc->setFocus();
    });
    pinPad->setObjectName(QStringLiteral("btnPinPad"));
    pinPad->setVisible(CupomFidelidade && PinPadFidelidadeDisponivel());
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = d.botao(QStringLiteral("Cancelar"), d.aoCancelar);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setEnabled(!Obrigatorio);
    d.setSaida(cancelar); // a mandatory identification is not left by Esc or the close bar either
    edDoc->setFocus();
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return Cliente{.TipoDoc = tipos[size_t(atual)].DOI_CODIGO, .sDoc = sDocumento, .Nome = sNome, .Endereco = sEndereco};
}
