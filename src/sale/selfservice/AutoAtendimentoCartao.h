#pragma once
// The weighing self-service terminal on tab cards, without widgets. A station is either a launch
// station (the customer passes his card and the plate on the scale becomes an item of the one
// product configured for the station, on the card's open sale) or a closing station (the customer
// passes his card, sees its items and totals and confirms: the card is charged to his account).
//
// The screen (TfrmAutoAtendimento) shows what is kept here and calls these operations. Modal
// refusals go through the prompt interface; the station's own message box (shown on the card
// panel, red or blue, closing by itself after 7 seconds unless told otherwise) is handed back in
// each Resultado. The card is held (its row locked on component 5) only while a launch runs or
// while the closing panel shows it; every way out lets it go.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TmdCartao;

class AutoAtendimentoCartao
{
public:
    enum class Painel { Cartao, Lancto, Fechato };

    // The station's message box.
    struct Mensagem
    {
        QString titulo;
        QString texto;
        int cor = 2;            // 1 blue, 2 red
        bool fecharAuto = true; // hidden after 7 seconds, the card field cleared
    };

    // What a step leaves on screen.
    struct Resultado
    {
        Painel painel = Painel::Cartao;
        std::optional<Mensagem> mensagem;
        bool lancado = false;     // the plate was launched: the notice shows for 5 seconds
        bool limparCampo = false; // the card field is emptied
    };

    // ---- The unit's variables, kept between cards while the screen is open.
    QString sMSGCartao;
    QString sCli_Nome;
    bool Bloqueado = false;
    Currency vSaldoAtual;
    int iPRO_CODIGO = 0;
    int iPNI_NIVEL = 0;
    QString sUnidade;
    bool bTimeOutBalanca = false;

    // ---- The launch panel.
    QString lblCartao, lblCliente, lblProduto, lblQtde, lblVlrUnit, lblValor;
    // ---- The closing panel: the card's lines and amounts.
    QString lblCartaoFechato, lblClienteFechato;
    Currency vSubtotal, vDesconto, vTotal;
    ClientDataSet cdsCupom;

    // Reads the weight (kind 0 gross, 1 net); false when the reading was cancelled. A weight of
    // exactly -1 means the scale is switched off. The screen sets the scale dialog.
    std::function<bool(Currency &peso, int tipoPeso)> lerPeso;

    AutoAtendimentoCartao();
    ~AutoAtendimentoCartao();

    bool EstacaoLancto() const;
    bool EstacaoFechato() const;

    // The opening checks: a coupon left open on the closing station's printer is cancelled, the
    // cash register must be open and a launch station's product valid (each refusal told, modal).
    [[nodiscard]] bool Abrir();
    // The launch station's product and level: an active scale product with a tax rate. Fills the
    // launch panel's product and unit value.
    [[nodiscard]] bool ValidarProdutoLancto();
    // The card field was entered: work left by a card is dropped.
    void EntrarCampo();
    // Enter in the card field.
    [[nodiscard]] Resultado ConfirmarCartao(const QString &texto);
    // "Sim" on the closing panel.
    [[nodiscard]] Resultado FecharCartao();
    // "Não" on the closing panel or a screen left: the card held is let go.
    void LiberarCartao();

    // The box's height and the text's height for a text of that length (0: unchanged).
    static std::pair<int, int> AlturaMensagem(int tamanho);
    static QString Moeda(Currency v, const QString &mascara = QStringLiteral(" ###,##0.00"));

    static const QString kForaServico;
    static const QString kTempoEsgotado;
    static const QString kLancado;

private:
    Resultado recusa(const QString &texto, bool limpar = true) const;
    Resultado foraDeServico() const;
    [[nodiscard]] bool restricoesCartao(const QString &texto) const;
    Resultado lancar(TmdCartao &c, const QString &digitado, qint64 numero);
    Resultado mostrarFechamento(TmdCartao &c, qint64 cartao);
    TmdCartao &cartao();
};
