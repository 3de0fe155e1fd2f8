#include "core/TMDRetaguarda.h"

#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"

TMDRetaguarda *MDRetaguarda = nullptr;

TMDRetaguarda::TMDRetaguarda(TMDDatabase &db) : m_db(db) {}

TMDRetaguarda::~TMDRetaguarda()
{
    if (MDRetaguarda == this)
        MDRetaguarda = nullptr;
}

bool TMDRetaguarda::Criar(TMDDatabase &db)
{
    if (MDRetaguarda)
        return false;
    MDRetaguarda = new TMDRetaguarda(db);
    return true;
}

void TMDRetaguarda::Liberar()
{
    delete MDRetaguarda;
    MDRetaguarda = nullptr;
}

bool TMDRetaguarda::ExibirLojas(QStringList &cbxLoja)
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT LOJ_CODIGO, LOJ_FANTASIA FROM CADLOJA ORDER BY LOJ_CODIGO"), ds,
                       TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return false;
    cbxLoja.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        cbxLoja << TMDLojas::ItemLoja(int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                                      ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString());
    return true;
}

int TMDRetaguarda::RetornarCodigoCombo(const QStringList &chaves, int posicao)
{
    if (posicao < 0 || posicao >= chaves.size())
        return 0;
    return chaves[posicao].trimmed().toInt();
}

quint8 TMDRetaguarda::ExecutarScriptSQL(const QString &script, quint8 regraTransacao)
{
    const quint8 c = TMDDatabase::ibtPrincipal;
    const bool propria = regraTransacao == 3;
    if (propria)
        m_db.IniciarTransacao(c);
    for (const QString &cmd : Schema::dividirComandos(script)) {
        if (m_db.ExecutarSQL(cmd, 0, c) != TMDDatabase::rsOk) {
            if (propria)
                m_db.CancelarTransacao(c);
            return TMDDatabase::rsErro;
        }
    }
    if (propria) {
        try {
            m_db.ConfirmarTransacao(c);
        } catch (const FbError &e) {
            m_db.CancelarTransacao(c);
            return m_db.TratarErro(e, QStringLiteral("ExecutarScriptSQL"), script);
        }
    }
    return TMDDatabase::rsOk;
}
