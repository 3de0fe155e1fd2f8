#include "core/db/ClientDataSet.h"

#include "core/db/ClientDataSetValores.h"

#include <algorithm>

namespace {
QString msg(const char *texto, const QString &arg = {})
{
    return arg.isNull() ? QString::fromUtf8(texto) : QString::fromUtf8(texto).arg(arg);
}
[[noreturn]] void falha(const QString &texto)
{
    throw ClientDataSetError(texto.toStdString());
}
}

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
    Close();
    m_campos = std::move(campos);
    m_calculos.assign(m_campos.size(), Calculo());
    for (const CampoExtra &e : m_extras)
        if (fieldIndex(e.def.name) < 0)
            acrescentarCampo(e.def, e.calculo);
    m_registros.reserve(linhas.size());
    for (Row &l : linhas) {
        l.resize(m_campos.size());
        Registro r;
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
    for (Condicao &c : m_condicoes)
        c.campo = -1;
}

void ClientDataSet::acrescentarCampo(const FieldDef &campo, const Calculo &calculo)
{
    m_campos.push_back(campo);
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
    m_extras.push_back({campo, {}});
    if (Active() && fieldIndex(campo.name) < 0)
        acrescentarCampo(campo, {});
}

void ClientDataSet::adicionarCampoCalculado(const FieldDef &campo, Calculo calculo)
{
    m_extras.push_back({campo, calculo});
    if (Active() && fieldIndex(campo.name) < 0)
        acrescentarCampo(campo, calculo);
    sujarVisao();
}

// ---------------------------------------------------------------- fields

int ClientDataSet::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ClientDataSet::requireField(const QString &name) const
{
    const int i = fieldIndex(name.trimmed());
    if (i < 0)
        falha(msg("Campo '%1' não encontrado.", name));
    return i;
}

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
        falha(msg("Campo %1 não existe.", QString::number(index)));
    const Row *l = linhaCorrente();
    return l ? valorDe(*l, index) : SqlValue();
}

SqlValue ClientDataSet::OldValue(const QString &name) const
{
    const int i = requireField(name);
    if (m_estado == Estado::Insert)
        return SqlValue();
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
        falha(msg("Conjunto de dados não está em modo de edição ou inserção."));
    const int i = requireField(name);
    if (m_calculos[size_t(i)])
        falha(msg("O campo '%1' não pode ser modificado.", m_campos[size_t(i)].name));
    m_buffer[size_t(i)] = converter(value, m_campos[size_t(i)]);
}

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

// ---------------------------------------------------------------- view and navigation

bool ClientDataSet::filtroAtivo() const
{
    return m_filtrado && (!m_condicoes.empty() || m_filtro);
}

bool ClientDataSet::visivel(const Registro &r) const
{
    if (r.status == UpdateStatus::Deleted)
        return false;
    if (!filtroAtivo())
        return true;
    for (const Condicao &c : m_condicoes)
        if (c.campo >= 0 && !CdsValores::atende(valorDe(r.valores, c.campo), int(c.op), c.valor))
            return false;
    if (!m_filtro)
        return true;
    const Row *antes = m_avaliando;
    m_avaliando = &r.valores;
    struct Restaura { const Row *&p; const Row *v; ~Restaura() { p = v; } } restaura{m_avaliando, antes};
    return m_filtro(*this);
}

void ClientDataSet::sujarVisao()
{
    m_visaoSuja = true;
}

void ClientDataSet::garantirVisao() const
{
    if (!m_visaoSuja)
        return;
    m_visaoSuja = false;
    const int posAnterior = m_posVisao;
    m_visao.clear();
    m_visao.reserve(m_registros.size());
    for (size_t i = 0; i < m_registros.size(); ++i)
        if (visivel(m_registros[i]))
            m_visao.push_back(int(i));
    if (!m_indice.empty())
        std::stable_sort(m_visao.begin(), m_visao.end(), [this](int a, int b) {
            return compararLinhas(m_registros[size_t(a)].valores, m_registros[size_t(b)].valores) < 0;
        });
    const int n = int(m_visao.size());
    if (m_atual >= 0) {
        const auto it = std::find(m_visao.begin(), m_visao.end(), m_atual);
        if (it != m_visao.end()) {
            m_posVisao = int(it - m_visao.begin());
            return;
        }
    }
    // The current row left the view: the row now at its place, or the last one.
    if (n == 0) {
        m_atual = m_posVisao = -1;
        m_eof = m_bof = true;
        return;
    }
    m_bof = false;
    m_eof = posAnterior >= n;
    m_posVisao = std::clamp(posAnterior, 0, n - 1);
    m_atual = m_visao[size_t(m_posVisao)];
}

void ClientDataSet::irPara(int posVisao)
{
    m_posVisao = posVisao;
    m_atual = m_visao[size_t(posVisao)];
    m_eof = m_bof = false;
}

void ClientDataSet::checkBrowseMode()
{
    if (m_estado == Estado::Edit || m_estado == Estado::Insert)
        Post();
}

void ClientDataSet::First()
{
    checkBrowseMode();
    garantirVisao();
    if (m_visao.empty()) {
        m_atual = m_posVisao = -1;
        m_eof = m_bof = true;
        return;
    }
    irPara(0);
    m_bof = true;
}

void ClientDataSet::Last()
{
    checkBrowseMode();
    garantirVisao();
    if (m_visao.empty()) {
        m_atual = m_posVisao = -1;
        m_eof = m_bof = true;
        return;
    }
    irPara(int(m_visao.size()) - 1);
    m_eof = true;
}

void ClientDataSet::Next()
{
    checkBrowseMode();
    garantirVisao();
    if (m_posVisao < 0 || m_posVisao >= int(m_visao.size()) - 1) {
        m_eof = true;
        return;
    }
    irPara(m_posVisao + 1);
}

void ClientDataSet::Prior()
{
    checkBrowseMode();
    garantirVisao();
    if (m_posVisao <= 0) {
        m_bof = true;
        return;
    }
    irPara(m_posVisao - 1);
}

bool ClientDataSet::Eof() const
{
    garantirVisao();
    return m_eof;
}

bool ClientDataSet::Bof() const
{
    garantirVisao();
    return m_bof;
}

int ClientDataSet::RecNo() const
{
    garantirVisao();
    return m_posVisao + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    garantirVisao();
    if (recNo >= 1 && recNo <= int(m_visao.size()))
        irPara(recNo - 1);
}

int ClientDataSet::RecordCount() const
{
    garantirVisao();
    return int(m_visao.size());
}

qint64 ClientDataSet::Bookmark() const
{
    garantirVisao();
    return m_atual >= 0 ? m_registros[size_t(m_atual)].id : -1;
}

bool ClientDataSet::GotoBookmark(qint64 bookmark)
{
    checkBrowseMode();
    garantirVisao();
    for (size_t p = 0; p < m_visao.size(); ++p)
        if (m_registros[size_t(m_visao[p])].id == bookmark) {
            irPara(int(p));
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- editing

void ClientDataSet::Append()
{
    if (!Active())
        falha(msg("Conjunto de dados fechado."));
    checkBrowseMode();
    m_buffer.assign(m_campos.size(), SqlValue());
    m_inserirAntes = -1;
    m_estado = Estado::Insert;
}

void ClientDataSet::Insert()
{
    Append();
    garantirVisao();
    m_inserirAntes = m_atual;
}

void ClientDataSet::Edit()
{
    if (!Active())
        falha(msg("Conjunto de dados fechado."));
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
            falha(msg("O campo '%1' deve ter um valor.", k));
}

void ClientDataSet::Post()
{
    if (m_estado != Estado::Edit && m_estado != Estado::Insert)
        return;
    validarChaves(m_buffer);
    const bool visaoSimples = !m_visaoSuja && m_indice.empty() && !filtroAtivo();
    if (m_estado == Estado::Insert) {
        Registro r;
        r.id = m_proximoId++;
        r.valores = std::move(m_buffer);
        r.status = UpdateStatus::Inserted;
        const int idx = m_inserirAntes >= 0 ? m_inserirAntes : int(m_registros.size());
        m_registros.insert(m_registros.begin() + idx, std::move(r));
        m_atual = idx;
        if (visaoSimples) {
            // Natural order with every row visible: the view follows the storage order.
            for (int &v : m_visao)
                if (v >= idx)
                    ++v;
            const auto it = std::lower_bound(m_visao.begin(), m_visao.end(), idx);
            m_posVisao = int(m_visao.insert(it, idx) - m_visao.begin());
            m_eof = m_bof = false;
        } else {
            sujarVisao();
        }
    } else {
        Registro &r = m_registros[size_t(m_atual)];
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
        if (!visaoSimples)
            sujarVisao();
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
        falha(msg("Não é possível executar esta operação em um conjunto de dados vazio."));
    Registro &r = m_registros[size_t(m_atual)];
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

// ---------------------------------------------------------------- filter and index

void ClientDataSet::setFilter(const QString &texto)
{
    std::vector<Condicao> conds = interpretarFiltro(texto);
    if (Active())
        for (Condicao &c : conds)
            c.campo = requireField(c.nome);
    m_condicoes = std::move(conds);
    m_filtroTexto = texto;
    sujarVisao();
}

void ClientDataSet::setOnFilterRecord(Filtro filtro)
{
    m_filtro = std::move(filtro);
    sujarVisao();
}

void ClientDataSet::setFiltered(bool on)
{
    checkBrowseMode();
    m_filtrado = on;
    sujarVisao();
}

void ClientDataSet::setIndexFieldNames(const QString &campos)
{
    checkBrowseMode();
    QStringList nomes;
    for (const QString &n : campos.split(';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            nomes << n.trimmed();
    std::vector<int> indice;
    if (Active())
        for (const QString &n : nomes)
            indice.push_back(requireField(n));
    m_indiceNomes = nomes;
    m_indice = std::move(indice);
    m_indiceTexto = campos;
    sujarVisao();
}

void ClientDataSet::resolverNomes()
{
    m_indice.clear();
    for (const QString &n : m_indiceNomes)
        m_indice.push_back(requireField(n));
    for (Condicao &c : m_condicoes)
        c.campo = requireField(c.nome);
    sujarVisao();
}

int ClientDataSet::compararLinhas(const Row &a, const Row &b) const
{
    for (int i : m_indice)
        if (const int c = CdsValores::comparar(valorDe(a, i), valorDe(b, i)))
            return c;
    return 0;
}

int ClientDataSet::compararChave(const Row &linha, const std::vector<SqlValue> &valores) const
{
    for (size_t k = 0; k < valores.size(); ++k)
        if (const int c = CdsValores::comparar(valorDe(linha, m_indice[k]), valores[k]))
            return c;
    return 0;
}

bool ClientDataSet::FindKey(const std::vector<SqlValue> &values)
{
    checkBrowseMode();
    if (m_indice.empty())
        falha(msg("Nenhum índice ativo."));
    if (values.empty() || values.size() > m_indice.size())
        falha(msg("Número de valores diferente dos campos do índice."));
    garantirVisao();
    const auto it = std::lower_bound(m_visao.begin(), m_visao.end(), 0, [&](int reg, int) {
        return compararChave(m_registros[size_t(reg)].valores, values) < 0;
    });
    if (it == m_visao.end() || compararChave(m_registros[size_t(*it)].valores, values) != 0)
        return false;
    irPara(int(it - m_visao.begin()));
    return true;
}

void ClientDataSet::FindNearest(const std::vector<SqlValue> &values)
{
    checkBrowseMode();
    if (m_indice.empty())
        falha(msg("Nenhum índice ativo."));
    if (values.empty() || values.size() > m_indice.size())
        falha(msg("Número de valores diferente dos campos do índice."));
    garantirVisao();
    if (m_visao.empty())
        return;
    const auto it = std::lower_bound(m_visao.begin(), m_visao.end(), 0, [&](int reg, int) {
        return compararChave(m_registros[size_t(reg)].valores, values) < 0;
    });
    irPara(it == m_visao.end() ? int(m_visao.size()) - 1 : int(it - m_visao.begin()));
}

bool ClientDataSet::Locate(const QString &fields, const std::vector<SqlValue> &values, bool caseInsensitive)
{
    checkBrowseMode();
    const QStringList nomes = fields.split(';', Qt::SkipEmptyParts);
    if (nomes.size() != int(values.size()))
        falha(msg("Locate: campos e valores em número diferente."));
    std::vector<int> idx;
    for (const QString &n : nomes)
        idx.push_back(requireField(n));
    garantirVisao();
    for (size_t p = 0; p < m_visao.size(); ++p) {
        const Row &l = m_registros[size_t(m_visao[p])].valores;
        bool todos = true;
        for (size_t k = 0; k < idx.size() && todos; ++k)
            todos = CdsValores::comparar(valorDe(l, idx[k]), values[k], caseInsensitive) == 0;
        if (todos) {
            irPara(int(p));
            return true;
        }
    }
    return false;
}
