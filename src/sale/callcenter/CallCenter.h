#pragma once
// TCallCenter: the fixed-width files the store writes for the call centre of the text-file layout
// (the answer to an order, record "02"; the availability of a product, "03"; the store open or
// closed to orders, "04") and the last status reported for a delivery order. Without widgets: the
// messages go through the prompt interface, the files through the atomic writer, so the call
// centre only ever sees a whole file under its delivered name.
#include <QByteArray>
#include <QDateTime>
#include <QString>

class TCallCenter
{
public:
    // The store's call-centre code is set (above 0); otherwise the operator is told and false.
    [[nodiscard]] static bool VerificarLojaCallCenter();

    // Record 02 for the call centre's order `NumPedido`: written and delivered as
    // "<order>.<status as 3 digits>" in CFG_CALLPATHRESP. Status 0 carries the courier's name.
    [[nodiscard]] static bool GerarArqCallCenterRetornoPedido(int NumPedido, int Status, const QString &Observacao,
                                                              int CodEntregador, bool VerificarLoja,
                                                              const QString &Prefixo = {});
    // Record 03: action 1 the product left the delivery menu, 0 it is back ("<code 4 digits>.prd"
    // in CFG_CALLPATHSTATUSPROD).
    [[nodiscard]] static bool GerarArqCallCenterControleProduto(int Acao, int PRO_CODIGO);
    // Record 04: action 0 the store takes orders, 1 it does not ("<store code>.stl" in
    // CFG_CALLPATHSTATUSLOJA).
    [[nodiscard]] static bool GerarArqCallCenterStatusLoja(int Acao, const QString &Motivo);

    // The status and its observation on the delivery order of the open cash date; the observation's
    // text is registered among the store's reasons when new. Throws std::runtime_error ("Falha na
    // consulta SQL.", "Falha ao executar SQL.") for the caller to cancel its transaction.
    static void AtualizarStatusPedido(int VEN_CONTROLE, int Status, const QString &Observacao, quint8 Transacao,
                                      quint8 Componente);

    // Deletes a file, retrying a few times while it is still there; false when it stayed.
    [[nodiscard]] static bool ExcluirArquivo(const QString &Caminho);

    // ---- The records themselves (no line end), as the files carry them in the ANSI code page.
    static QByteArray Registro02(const QDateTime &agora, int LojaCall, int NumPedido, int Status, const QString &Observacao,
                                 const QString &Entregador);
    static QByteArray Registro03(const QDateTime &agora, int LojaCall, int Acao, int PRO_CODIGO);
    static QByteArray Registro04(const QDateTime &agora, int LojaCall, int Acao, const QString &Motivo);
    // A folder setting trimmed, with its separator at the end (empty stays empty).
    static QString Pasta(const QString &chave);
};
