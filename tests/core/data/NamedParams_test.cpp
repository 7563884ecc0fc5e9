// Named parameters become positional markers only where they are parameters:
// never inside literals, comments or the bodies of procedures and triggers.
#include "data/NamedParams.h"

#include <gtest/gtest.h>

using kovan::db::toPositional;

namespace {

// Runs each SQL text through toPositional and checks both the rewritten statement and the names it
// collected, one case per array entry. Names come back upper-cased, in order of appearance, and a
// name used twice is listed twice: in the second case :novo, :Velho and :NOVO give NOVO, VELHO,
// NOVO. Colons inside quoted text, comments, array slices, an unterminated literal and the bodies
// of triggers, procedures and blocks are left in place and add no name.
TEST(NamedParams, MarkersAndNames)
{
    struct Case {
        const char *sql;
        const char *expectedSql;
        // Expected names in order of appearance; an empty list means no marker was replaced.
        QStringList names;
    };
    // The unterminated quote case shows that an open literal runs to the end of the text, so its
    // :X is kept and is not collected.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A", "SELECT * FROM T WHERE A = ?", {"A"}},
        {"UPDATE T SET X=:novo WHERE X=:Velho OR Y=:NOVO", "UPDATE T SET X=? WHERE X=? OR Y=?",
         {"NOVO", "VELHO", "NOVO"}},
        {"INSERT INTO T VALUES (:ID_1,:OLD_NOME$)", "INSERT INTO T VALUES (?,?)", {"ID_1", "OLD_NOME$"}},
        {"SELECT ':A', \":B\", 'it''s :C' FROM T WHERE D = :D", "SELECT ':A', \":B\", 'it''s :C' FROM T WHERE D = ?",
         {"D"}},
        {"SELECT \"say \"\":X\"\"\" FROM T", "SELECT \"say \"\":X\"\"\" FROM T", {}},
        {"SELECT A -- :COMENTARIO\nFROM T WHERE B = :B", "SELECT A -- :COMENTARIO\nFROM T WHERE B = ?", {"B"}},
        {"SELECT /* :X */ A FROM T WHERE B=:B", "SELECT /* :X */ A FROM T WHERE B=?", {"B"}},
        {"SELECT '10:30' FROM T WHERE H > :H", "SELECT '10:30' FROM T WHERE H > ?", {"H"}},
        {"SELECT A[1:2] FROM T", "SELECT A[1:2] FROM T", {}},
        {"SELECT 'unterminated :X", "SELECT 'unterminated :X", {}},
        {"CREATE TRIGGER NOVO_X FOR T ACTIVE BEFORE INSERT POSITION 0 AS BEGIN SELECT MAX(A) FROM T INTO :M; END",
         "CREATE TRIGGER NOVO_X FOR T ACTIVE BEFORE INSERT POSITION 0 AS BEGIN SELECT MAX(A) FROM T INTO :M; END", {}},
        {"/* c */ create or alter procedure P returns (R integer) as begin r = 1; suspend; end",
         "/* c */ create or alter procedure P returns (R integer) as begin r = 1; suspend; end", {}},
        {"EXECUTE BLOCK AS DECLARE V INTEGER; BEGIN SELECT 1 FROM RDB$DATABASE INTO :V; END",
         "EXECUTE BLOCK AS DECLARE V INTEGER; BEGIN SELECT 1 FROM RDB$DATABASE INTO :V; END", {}},
    };
    for (const auto &c : cases) {
        const auto p = toPositional(QString::fromUtf8(c.sql));
        // Streaming c.sql into the message names the failing case, since all cases share this one
        // loop.
        EXPECT_EQ(p.sql, QString::fromUtf8(c.expectedSql)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

}  // namespace
