#pragma once
// Coded and typed observations of the current item of the open sale (or pre-sale): the allowed
// list, toggling, removal, the mandatory check and the production rule. Shared by every
// observation dialog.
#include "core/Gancho.h"
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class ClientDataSet;

class ObservacaoItem
{
public:
    using Observacao = QPair<int, QString>; // OBS_CODIGO, OBS_DESCRICAO

    explicit ObservacaoItem(bool PreVenda = false);

    // Production routing services, registered by the production subsystem.
    struct Ganchos
    {
        static constexpr const char *Registro = "ObservacaoItem::Ganchos";
        Gancho<void(int OBS_CODIGO, const QDateTime &HoraInicio)> EnviarOBSpersonalizada{Registro, "EnviarOBSpersonalizada"};
        Gancho<void(const QString &Texto, const QDateTime &HoraInicio)> EnviarOBSDigitada{Registro, "EnviarOBSDigitada"};
        Gancho<void(const QDate &CAI_DATA, int TRP_CODIGO, int TRP_SEQ, int TRP_SEQAUX)> ExcluirOBSpersonalizada{Registro, "ExcluirOBSpersonalizada"};
        // The production start time (dtVIT_HRPRODUCAOINI) of the module of the sale type in hand
        // (VEN_TIPOVENDA 2 delivery, 3 table, 4 tab card); the counter's own is read here.
        Gancho<QDateTime(int VEN_TIPOVENDA)> HoraProducaoInicio{Registro, "HoraProducaoInicio"};
        static Ganchos &instancia();
    };
    static Ganchos &ganchos();

    // Allowed observations of a product, by description.
    static QList<Observacao> Permitidas(int PRO_CODIGO);
    [[nodiscard]] static bool LojaTemObservacao();

    ClientDataSet &itens() const;
    ClientDataSet &observacoes() const;
    QString campoNumero() const;
    bool PreVenda() const { return m_preVenda; }

    [[nodiscard]] bool TemItem() const;
    int ProdutoAtual() const;
    int NumeroAtual() const;
    QString DescricaoAtual() const;
    [[nodiscard]] bool LocalizarItem(int numero);
    // The current item's coded observations, by code.
    QList<Observacao> Lancadas() const;
    [[nodiscard]] bool TemObservacao(int OBS_CODIGO) const;

    enum class Resultado { Invalido, NaoCadastrada, Incluida, Excluida, Mantida, Falhou };
    // Where a removal comes from: the keyboard dialog or an allowed observation tapped again
    // (withdrawn from production by the sale type's rule), a launched observation tapped on the
    // touch dialog, or the touch dialog's "remove all"; the last two follow the terminal's
    // counter self-service kind "P" (see RetiraDaProducao).
    enum class Exclusao { Padrao, TouchLancada, TouchTodas };
    // Keyboard code field (Enter): adds the code, or removes it after the question.
    [[nodiscard]] Resultado AlternarCodigo(const QString &codigo);
    // Touch: tapping an allowed observation.
    [[nodiscard]] Resultado Alternar(int OBS_CODIGO, const QString &OBS_DESCRICAO);
    [[nodiscard]] bool Incluir(int OBS_CODIGO, const QString &OBS_DESCRICAO);
    // Removes after "Confirma a exclusão da observação:"; true when removed.
    [[nodiscard]] bool ExcluirPerguntando(int OBS_CODIGO, Exclusao origem = Exclusao::Padrao);
    void ExcluirTodas(Exclusao origem = Exclusao::Padrao);
    // The typed observation of the current item.
    QString Digitada() const;
    void GravarDigitada(const QString &texto, bool enviarProducao);

    // Closing: refused with "É necessário informar uma observação." while mandatory and missing.
    [[nodiscard]] bool PodeFechar(bool obrigatoria) const;

    // The sale type sends observations to production at once.
    [[nodiscard]] static bool EnviaProducao();
    // Whether a removed observation is withdrawn from production: the sale type sends at once
    // and, on a terminal whose counter self-service kind is "P", a launched observation tapped
    // is never withdrawn, and "remove all" withdraws only for a sale type other than the counter
    // while the counter does not send at each launch.
    [[nodiscard]] static bool RetiraDaProducao(Exclusao origem);
    // The production start time given with an observation sent: that of the sale type's module.
    [[nodiscard]] static QDateTime HoraProducao();

private:
    bool m_preVenda;
    void excluirAtual(Exclusao origem);
};
