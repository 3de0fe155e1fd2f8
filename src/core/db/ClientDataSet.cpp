/*
 * Loads rows into m_registros and keeps an edit in m_buffer until Post moves it into its record.
 * Each record carries a status and, once changed, the values it had before, which is what later
 * tells pending changes apart. Navigation works on m_visao, a list of record indexes: an operation
 * either patches that list or marks it stale with sujarVisao, and readers call garantirVisao
 * before they trust m_atual. Reads pass through linhaCorrente, which picks the row, and valorDe,
 * which runs the calculation when the field has one.
 */
#include "core/db/ClientDataSet.h"

#include "core/db/ClientDataSetValores.h"

#include <algorithm>

using CdsValores::falha;

// ---------------------------------------------------------------- opening

void ClientDataSet::Abrir(const DataSet &origem)
{
    carregar(origem.fieldDefs(), origem.rows());
}

void ClientDataSet::CriarEstrutura(const std::vector<FieldDef> &campos)
{
    carregar(campos, {});
}

void ClientDataSet::carregar(std::vector<FieldDef> campos, std::vector<Row> linhas)
{
    // The arguments are copies made before this call, so a dataset can be rebuilt from its own
    // fieldDefs() although Close empties m_campos.
    Close();
    m_campos = std::move(campos);
    m_posicaoNomesPronta = false;
    // Taken before the extra fields are appended, so camposAbertos() can leave them out. An extra
    // whose name the result already has is skipped below.
    m_camposAbertos = qsizetype(m_campos.size());
    m_calculos.assign(m_campos.size(), Calculo());
    for (const CampoExtra &e : m_extras)
        if (fieldIndex(e.def.name) < 0)
            acrescentarCampo(e.def, e.calculo);
    m_registros.reserve(linhas.size());
    for (Row &l : linhas) {
        // Source rows lack the extra fields; resizing pads them with nulls so that a field index
        // is valid in every row.
        l.resize(m_campos.size());
        Registro r;
        // Close does not reset the id counter, so a row of this load never gets an id used by an
        // earlier one.
        r.id = m_proximoId++;
        r.valores = std::move(l);
        m_registros.push_back(std::move(r));
    }
    m_estado = Estado::Browse;
    resolverNomes();
    First();
}

void ClientDataSet::Close()
{
    m_campos.clear();
    m_posicaoNomesPronta = false;
    m_calculos.clear();
    m_registros.clear();
    m_buffer.clear();
    m_estado = Estado::Inactive;
    m_inserirAntes = -1;
    m_atual = -1;
    m_posVisao = -1;
    m_eof = m_bof = true;
    m_visao.clear();
    m_visaoSuja = true;
    m_errosAplicacao.clear();
    m_indice.clear();
    // The conditions survive the close, but their field positions belonged to the list just
    // dropped.
    for (Condicao &c : m_condicoes)
        c.campo = -1;
}

void ClientDataSet::EmptyDataSet()
{
    if (!Active())
        return;
    Cancel();
    m_registros.clear();
    m_atual = m_posVisao = -1;
    m_eof = m_bof = true;
    m_errosAplicacao.clear();
    sujarVisao();
}

// Keeps the parallel structures at the same width: definitions, calculations, row values, and the
// originals and edit buffer where these are filled. An empty originais means there are no saved
// values, so it is left empty.
void ClientDataSet::acrescentarCampo(const FieldDef &campo, const Calculo &calculo)
{
    m_campos.push_back(campo);
    m_posicaoNomesPronta = false;
    m_calculos.push_back(calculo);
    for (Registro &r : m_registros) {
        r.valores.emplace_back();
        if (!r.originais.empty())
            r.originais.emplace_back();
    }
    if (!m_buffer.empty())
        m_buffer.emplace_back();
}

void ClientDataSet::adicionarCampo(const FieldDef &campo)
{
    m_colunasValidas = false;
    m_extras.push_back({campo, {}});
    if (Active() && fieldIndex(campo.name) < 0)
        acrescentarCampo(campo, {});
}

void ClientDataSet::adicionarCampoCalculado(const FieldDef &campo, Calculo calculo)
{
    m_colunasValidas = false;
    m_extras.push_back({campo, calculo});
    if (Active() && fieldIndex(campo.name) < 0)
        acrescentarCampo(campo, calculo);
    sujarVisao();
}

// ---------------------------------------------------------------- fields

int ClientDataSet::fieldIndex(const QString &name) const
{
    // Names that repeat an earlier one in another case stay out of the hash. With fields Total and
    // TOTAL, looking up TOTAL misses the hash and the scan below returns 0, the first match, just
    // as it does for total.
    if (!m_posicaoNomesPronta) {
        m_posicaoNomes.clear();
        for (size_t i = 0; i < m_campos.size(); ++i) {
            const QString &n = m_campos[i].name;
            bool antes = false;
            for (size_t j = 0; j < i && !antes; ++j)
                antes = m_campos[j].name.compare(n, Qt::CaseInsensitive) == 0;
            if (!antes)
                m_posicaoNomes.insert(n, int(i));
        }
        m_posicaoNomesPronta = true;
    }
    if (const auto it = m_posicaoNomes.constFind(name); it != m_posicaoNomes.cend())
        return it.value();
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ClientDataSet::requireField(const QString &name) const
{
    const int i = fieldIndex(name.trimmed());
    if (i < 0)
        falha("Campo '%1' não encontrado.", name);
    return i;
}

// The order of the tests matters: a filter or calculation must read the row it is evaluating, even
// while another row is being edited in the buffer.
const ClientDataSet::Row *ClientDataSet::linhaCorrente() const
{
    if (m_avaliando)
        return m_avaliando;
    if (m_estado == Estado::Edit || m_estado == Estado::Insert)
        return &m_buffer;
    garantirVisao();
    return m_atual >= 0 ? &m_registros[size_t(m_atual)].valores : nullptr;
}

SqlValue ClientDataSet::valorDe(const Row &linha, int campo) const
{
    const Calculo &calc = m_calculos[size_t(campo)];
    if (!calc)
        return linha[size_t(campo)];
    const Row *antes = m_avaliando;
    m_avaliando = &linha;
    // Puts the previous row back even when the calculation throws, and lets one calculated field
    // read another through FieldByName.
    struct Restaura { const Row *&p; const Row *v; ~Restaura() { p = v; } } restaura{m_avaliando, antes};
    return calc(*this);
}

SqlValue ClientDataSet::FieldByName(const QString &name) const
{
    return Field(requireField(name));
}

SqlValue ClientDataSet::Field(int index) const
{
    if (index < 0 || index >= FieldCount())
        falha("Campo %1 não existe.", QString::number(index));
    const Row *l = linhaCorrente();
    return l ? valorDe(*l, index) : SqlValue();
}

SqlValue ClientDataSet::OldValue(const QString &name) const
{
    const int i = requireField(name);
    if (m_estado == Estado::Insert)
        return SqlValue();
    // During an edit this reads the stored record, not the buffer, so values not yet posted do not
    // show.
    garantirVisao();
    if (m_atual < 0)
        return SqlValue();
    const Registro &r = m_registros[size_t(m_atual)];
    switch (r.status) {
    case UpdateStatus::Inserted: return SqlValue();
    case UpdateStatus::Unmodified: return valorDe(r.valores, i);
    default: return valorDe(r.originais, i);
    }
}

void ClientDataSet::setValue(const QString &name, const SqlValue &value)
{
    if (m_estado != Estado::Edit && m_estado != Estado::Insert)
        falha("Conjunto de dados não está em modo de edição ou inserção.");
    const int i = requireField(name);
    if (m_calculos[size_t(i)])
        falha("O campo '%1' não pode ser modificado.", m_campos[size_t(i)].name);
    m_buffer[size_t(i)] = converter(value, m_campos[size_t(i)]);
}

// Texts are trimmed before numeric parsing. For an Integer field " 12 " gives 12, a blank text
// gives null, and "abc" or "12.5" throws. Date and time fields count a null result as a failed
// conversion, again with blank text accepted as null.
SqlValue ClientDataSet::converter(const SqlValue &v, const FieldDef &def) const
{
    if (v.isNull())
        return v;
    const QString *texto = std::get_if<QString>(&v.storage());
    bool ok = true;
    SqlValue r;
    switch (def.type) {
    case FieldType::Integer:
        if (texto) {
            const qint64 n = texto->trimmed().toLongLong(&ok);
            r = SqlValue(n);
        } else {
            r = SqlValue(v.asInteger());
        }
        break;
    case FieldType::Numeric:
        r = texto ? SqlValue(Currency::fromString(texto->trimmed(), &ok)) : SqlValue(v.asCurrency());
        break;
    case FieldType::Float:
        r = texto ? SqlValue(texto->trimmed().toDouble(&ok)) : SqlValue(v.asFloat());
        break;
    case FieldType::String: {
        QString s = v.asString();
        if (def.size > 0 && s.size() > def.size)
            s.truncate(def.size);
        r = SqlValue(s);
        break;
    }
    case FieldType::Text: r = SqlValue(v.asString()); break;
    case FieldType::Date: r = SqlValue(v.asDate()); ok = !r.isNull(); break;
    case FieldType::Time: r = SqlValue(v.asTime()); ok = !r.isNull(); break;
    case FieldType::DateTime: r = SqlValue(v.asDateTime()); ok = !r.isNull(); break;
    case FieldType::Blob: r = SqlValue(v.asBytes()); break;
    case FieldType::Unknown: r = v; break;
    }
    if (!ok && !(texto && texto->trimmed().isEmpty()))
        falha(QString::fromUtf8("'%1' não é um valor válido para o campo '%2'.").arg(v.asString(), def.name));
    return ok ? r : SqlValue();
}

// ---------------------------------------------------------------- editing

void ClientDataSet::Append()
{
    if (!Active())
        falha("Conjunto de dados fechado.");
    checkBrowseMode();
    m_buffer.assign(m_campos.size(), SqlValue());
    m_inserirAntes = -1;
    m_estado = Estado::Insert;
}

void ClientDataSet::Insert()
{
    Append();
    // Append may change the current row by closing an earlier edit, so the position is read only
    // afterwards. With no current row it stays -1 and the new row goes to the end.
    garantirVisao();
    m_inserirAntes = m_atual;
}

void ClientDataSet::Edit()
{
    if (!Active())
        falha("Conjunto de dados fechado.");
    // A second Edit keeps the buffer, and with it the values already set.
    if (m_estado != Estado::Browse)
        return;
    garantirVisao();
    if (m_atual < 0) {
        Append();
        return;
    }
    m_buffer = m_registros[size_t(m_atual)].valores;
    m_estado = Estado::Edit;
}

void ClientDataSet::validarChaves(const Row &linha) const
{
    if (m_tabela.isEmpty())
        return;
    for (const QString &k : m_chaves)
        if (linha[size_t(requireField(k))].isNull())
            falha("O campo '%1' deve ter um valor.", k);
}

void ClientDataSet::Post()
{
    if (m_estado != Estado::Edit && m_estado != Estado::Insert)
        return;
    // Runs before anything changes: if a key is null the exception leaves the buffer and state as
    // they were, and the caller can fill the key and post again.
    validarChaves(m_buffer);
    const bool visaoSimples = !m_visaoSuja && m_indice.empty() && !filtroAtivo();
    if (m_estado == Estado::Insert) {
        Registro r;
        r.id = m_proximoId++;
        r.valores = std::move(m_buffer);
        r.status = UpdateStatus::Inserted;
        const bool noFim = m_inserirAntes < 0;
        const int idx = noFim ? int(m_registros.size()) : m_inserirAntes;
        m_registros.insert(m_registros.begin() + idx, std::move(r));
        m_atual = idx;
        // Keep the view when it is cheap: an appended visible row goes after its equals in the
        // index order (as a rebuild would put it); an insert in the natural order shifts the rest.
        if (!m_visaoSuja && noFim && visivel(m_registros[size_t(idx)])) {
            auto it = m_visao.end();
            if (!m_indice.empty())
                it = std::upper_bound(m_visao.begin(), m_visao.end(), idx, [this](int a, int b) {
                    return compararLinhas(m_registros[size_t(a)].valores, m_registros[size_t(b)].valores) < 0;
                });
            const auto novo = m_visao.insert(it, idx); // may reallocate: begin() only after it
            m_posVisao = int(novo - m_visao.begin());
            m_eof = m_bof = false;
        } else if (visaoSimples) {
            // Record indexes from idx on have moved up by one. With record 1 deleted the view is
            // {0,2,3}; inserting before record 2 makes it {0,3,4}, and then {0,2,3,4} with the
            // cursor at position 1.
            for (int &v : m_visao)
                if (v >= idx)
                    ++v;
            const auto it = std::lower_bound(m_visao.begin(), m_visao.end(), idx);
            const auto novo = m_visao.insert(it, idx); // may reallocate: begin() only after it
            m_posVisao = int(novo - m_visao.begin());
            m_eof = m_bof = false;
        } else {
            sujarVisao();
        }
    } else {
        Registro &r = m_registros[size_t(m_atual)];
        // Must be worked out before the buffer is moved into the record. A calculated index field
        // counts as changed, since its value is not stored in the row.
        const bool ordemMantida = std::all_of(m_indice.begin(), m_indice.end(), [&](int i) {
            return !m_calculos[size_t(i)] && m_buffer[size_t(i)] == r.valores[size_t(i)];
        });
        // The originals are saved at the first change only. A value going 10, 12, 10 over two
        // posts ends as Unmodified, with nothing left to write. Inserted rows keep their status
        // however often they are edited.
        if (r.status == UpdateStatus::Unmodified) {
            if (m_buffer != r.valores) {
                r.originais = std::move(r.valores);
                r.status = UpdateStatus::Modified;
            }
        } else if (r.status == UpdateStatus::Modified && m_buffer == r.originais) {
            r.originais.clear();
            r.status = UpdateStatus::Unmodified;
        }
        r.valores = std::move(m_buffer);
        if (m_visaoSuja || !ordemMantida || m_posVisao < 0 || m_visao[size_t(m_posVisao)] != m_atual) {
            sujarVisao();
        } else if (!visivel(r)) {
            // Filtered out: the row that takes its place becomes current.
            m_visao.erase(m_visao.begin() + m_posVisao);
            // With view {4,7,9}, losing 7 makes 9 current at the same position; losing 9 instead
            // steps back to 7 and sets Eof. An emptied view sets both Eof and Bof.
            const int n = int(m_visao.size());
            m_eof = m_posVisao >= n;
            m_bof = n == 0;
            m_posVisao = n == 0 ? -1 : std::min(m_posVisao, n - 1);
            m_atual = n == 0 ? -1 : m_visao[size_t(m_posVisao)];
        }
    }
    m_buffer.clear();
    m_inserirAntes = -1;
    m_estado = Estado::Browse;
}

void ClientDataSet::Cancel()
{
    if (m_estado != Estado::Edit && m_estado != Estado::Insert)
        return;
    m_buffer.clear();
    m_inserirAntes = -1;
    m_estado = Estado::Browse;
}

void ClientDataSet::removerRegistro(int indice)
{
    m_registros.erase(m_registros.begin() + indice);
    // Rows after the erased one move down by one, so m_atual follows to stay on the same row.
    if (m_atual > indice)
        --m_atual;
    else if (m_atual == indice)
        m_atual = -1;
    sujarVisao();
}

void ClientDataSet::Delete()
{
    if (m_estado == Estado::Insert) {
        Cancel();
        return;
    }
    Cancel();
    garantirVisao();
    if (m_atual < 0)
        falha("Não é possível executar esta operação em um conjunto de dados vazio.");
    Registro &r = m_registros[size_t(m_atual)];
    // A row never written to the table simply disappears. A loaded one stays in m_registros marked
    // Deleted, with its originals, so that the delete can still be applied; a Modified row already
    // has them.
    if (r.status == UpdateStatus::Inserted) {
        removerRegistro(m_atual);
        return;
    }
    if (r.status == UpdateStatus::Unmodified)
        r.originais = r.valores;
    r.status = UpdateStatus::Deleted;
    m_atual = -1;
    sujarVisao();
}

void ClientDataSet::RevertRecord()
{
    Cancel();
    garantirVisao();
    if (m_atual < 0)
        return;
    Registro &r = m_registros[size_t(m_atual)];
    if (r.status == UpdateStatus::Inserted) {
        removerRegistro(m_atual);
        return;
    }
    if (r.status == UpdateStatus::Modified) {
        r.valores = std::move(r.originais);
        r.originais.clear();
        r.status = UpdateStatus::Unmodified;
        r.erro.clear();
        // The restored values may change the row's place in the index or whether it passes the
        // filter.
        sujarVisao();
    }
}

// An edit in progress does not count yet: until Post, the status is the one the record had before.
ClientDataSet::UpdateStatus ClientDataSet::updateStatus() const
{
    if (m_estado == Estado::Insert)
        return UpdateStatus::Inserted;
    garantirVisao();
    return m_atual >= 0 ? m_registros[size_t(m_atual)].status : UpdateStatus::Unmodified;
}

QString ClientDataSet::erroAtualizacao() const
{
    garantirVisao();
    return m_atual >= 0 ? m_registros[size_t(m_atual)].erro : QString();
}
