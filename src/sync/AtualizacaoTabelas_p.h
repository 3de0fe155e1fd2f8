#pragma once
// What the table updates share inside the sync layer: field reading, the progress and the
// settings rows they write.
#include "sync/AtualizacaoTabelas.h"

#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace AtualizacaoTabelas::Interno {

void log(TMDCore &md, const QString &texto);
[[nodiscard]] bool inteiro(const QString &campo, qint64 &valor);
qint64 inteiroOuZero(const QString &campo);
// "12.5" (a point, up to 4 decimals) -> 12.5; anything else is refused.
[[nodiscard]] bool decimal(const QString &campo, Currency &valor);
// An integer count of 1/divisor (divisor 100, 1000 or 10000).
Currency dividido(qint64 inteiro, int divisor);
// Characters at 1-based positions.
QString campo(const QString &linha, int inicio, int tamanho);
// yyyymmdd -> the date, or null when it is no valid date.
SqlValue data(const QString &yyyymmdd);
// A statement in the open transaction of the principal component.
[[nodiscard]] bool executar(TMDCore &md, const QString &sql, const SqlParams &p);
[[nodiscard]] bool gravarConfig(TMDCore &md, quint8 componente, int loja, const QString &chave, const QString &valor);
void recarregarConfig(TMDCore &md);
QString agora();
bool apagar(TMDCore &md, const QString &caminho);

// A record that cannot be read: the file is refused whole, nothing written.
struct RegistroInvalido : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class Andamento
{
public:
    Andamento(Progresso *p, const QString &titulo, const QString &cabecalho);
    ~Andamento();
    void status(const QString &t);
    // Line `numero` of `total` (counted from 1).
    void linha(int numero, int total);
    // A run counted in steps: the bar goes to round(steps made / `total` × 100).
    void definirTotal(int total) { m_total = total; }
    void passo();

private:
    Progresso *m_p;
    int m_ultimo = -1;
    int m_total = 0;
    int m_passos = 0;
};

// The product file's sections besides the catalogue: touch groups, guided sale, composition,
// card settings, loyalty programmes, holidays, special functions, images, sale types, call-centre
// replies and reasons, legends, promotion items and the identification record. Each section
// names a fixed table and fixed columns here; the file only chooses the section.
class OutrosRegistros
{
public:
    OutrosRegistros(TMDCore &md, int loja);

    static bool conhece(const QString &secao);
    // The progress text of the section's header; empty when the header leaves it as it was.
    static QString status(const QString &secao);
    // Reads every field of the record as the section's rules give it; RegistroInvalido when one
    // cannot be read (a key or number that is no number, a date that is no date).
    static void validar(const QString &secao, const QString &linha, int numeroLinha);

    // Before the records: the tables the file carries whole are emptied, the promotion items
    // switched off.
    [[nodiscard]] bool preparar(quint8 componente);
    // A section header: its key list read (this run's changes included).
    [[nodiscard]] bool cabecalho(const QString &secao);
    // One record of a section this class knows; false when a statement failed.
    [[nodiscard]] bool registro(const QString &secao, const QString &linha, int numeroLinha);
    // After the records: the registers listed whole lose what the file did not list.
    [[nodiscard]] bool reconciliar(Andamento &andamento);

    bool vendaOrientada() const { return m_vendaOrientada; }
    int imagens() const { return m_imagens; }
    qint64 maiorGrupoTouch() const { return m_maiorGrupoTouch; }
    // The update programme's date of the identification record, "yyyy/MM/dd"; empty when none.
    const QString &dataPrograma() const { return m_dataPrograma; }

private:
    [[nodiscard]] bool exec(const QString &sql, const SqlParams &p);

    TMDCore &m_md;
    int m_loja;
    quint8 m_tr = 1;
    QSet<QString> m_chaves;                  // the current section's key list
    QHash<int, QSet<QString>> m_recebidos;   // table code -> keys received
    bool m_vendaOrientada = false;
    int m_imagens = 0;
    qint64 m_maiorGrupoTouch = 0;
    QString m_dataPrograma;
};

} // namespace AtualizacaoTabelas::Interno
