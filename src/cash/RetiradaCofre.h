#pragma once
// The drop-safe collection: the armoured car takes the withdrawals that went into the safe since
// the previous collection. A collection is a row of RETIRADACOFRE, a two-copy receipt and the
// interface file of the cash-collection process. Widget-free; TfrmRegiRetiBocaLobo presents it.
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TMDCore;

struct RetiradaCofreDados
{
    int RCO_CODIGO = 0;
    QDate CAI_DATA;
    QDate RCO_DTRETIRADA;
    QString RCO_HRRETIRADA;
    QString RCO_CANCELADO;
    QString RCO_OBSERVACAO;
    int RCO_CODIGOGERAL = 0;
    Currency RCO_VALOR;
};

class RetiradaCofre
{
public:
    explicit RetiradaCofre(TMDCore *md = nullptr);

    // The counter's current value plus 1, proposed in the number field.
    int ProximoNumero();
    [[nodiscard]] std::optional<RetiradaCofreDados> Consultar(int Numero);
    // The collections of this terminal's cash date.
    std::vector<RetiradaCofreDados> Listar();
    // "hh:mm:ss", a real time.
    static bool HoraValida(const QString &Hora);
    // The moment of the store's latest collection not cancelled (invalid when none).
    QDateTime MomentoAnterior();
    // The store's withdrawals not cancelled since that moment, and their total.
    Currency ValorDesde(const QDateTime &Momento);

    // "Confirmar": the question, the supervisor, the row (moving to the next number on a
    // duplicate, ten tries), the counter, the receipt and the interface file. The number stored,
    // or -1 when nothing was stored (the operator was told why, or gave up).
    int Incluir(int Numero, const QDate &Data, const QString &Hora, const QString &Observacao);
    // The row with an explicit supervisor (Incluir asks for one first).
    int Gravar(int Numero, const QDate &Data, const QString &Hora, const QString &Observacao, int Gerente);
    // "Excluir": the question, then the collection is marked cancelled.
    [[nodiscard]] bool Excluir(int Numero);

    // The interface file of one collection; false (logged, the operator sees nothing) on failure.
    [[nodiscard]] bool GeraArquInte(int Numero, const QDate &CAI_DATA);
    static QString NomeArquivo(const QString &CodFranqueador, const QString &CodLoja, const QDate &CAI_DATA, int Numero,
                               const QString &Fantasia);
    static QStringList LinhasArquivo(const RetiradaCofreDados &r, const QString &Operador, const QString &Gerente);

private:
    TMDCore &m_md;
};
