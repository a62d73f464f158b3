// Accounts, profiles, account records and photos over HTTP.

#include "service_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace rovan::services::testing {
namespace {

// Each test runs against the service from ServiceFixture; Call returns a reply body, while Post
// returns the whole HttpResult so that ExpectRefusal can check its status.
class Accounts : public ServiceFixture {};

TEST_F(Accounts, RegisterThenLoginGivesTheStoredRecord) {
    // "label1=0" answers '$' and the number of accounts: 0 here and 1 after the first
    // registration, because the second one, differing only in case, is refused with "is".
    EXPECT_EQ(Call("/acc", "label1=0"), "$0");
    EXPECT_EQ(Call("/acc", RegisterBody("Bob")), "ok");
    // A nick differing only in case is the same nick.
    EXPECT_EQ(Call("/acc", RegisterBody("bob")), "is");
    EXPECT_EQ(Call("/acc", "label1=0"), "$1");

    // Login with label0 answers '$' and then the stored registration fields separated by blanks.
    EXPECT_EQ(Call("/acc", "nick=Bob&pw=secret1&label0=0"),
              "$Paris France 1-010 M me@x.fr 12.12.2026 xxx xxx xxx 0 0 0");
    EXPECT_EQ(Call("/acc", "nick=bob&pw=secret1&label0=0").left(6), "$Paris");
    // A wrong password and an unknown nick get the same "no", so the reply does not tell which of
    // the two failed.
    EXPECT_EQ(Call("/acc", "nick=Bob&pw=secret2&label0=0"), "no");
    EXPECT_EQ(Call("/acc", "nick=Nobody&pw=secret1&label0=0"), "no");
}

TEST_F(Accounts, ACyrillicCityTravelsInTheCodePage) {
    // The city is passed as raw single-byte code-page bytes, and login must return those bytes
    // unchanged rather than converted.
    const QByteArray moscow = "\xCC\xEE\xF1\xEA\xE2\xE0";
    EXPECT_EQ(Call("/acc", RegisterBody("ivan", "secret1", moscow)), "ok");
    EXPECT_TRUE(Call("/acc", "nick=ivan&pw=secret1&label0=0").startsWith("$" + moscow + " France"));
}

TEST_F(Accounts, PasswordsAreStoredOnlyAsArgon2idHashes) {
    const QByteArray password = "Pw.Clear_42";
    ASSERT_EQ(Call("/acc", RegisterBody("carol", password)), "ok");
    // The stored value is read straight from the accounts table through Server->Db(), not through
    // the service's replies.
    auto r = Server->Db().Run("SELECT pw_hash FROM accounts WHERE nick_key = 'carol'");
    ASSERT_TRUE(r.Next());
    const QString stored = r.Value(0).toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QString::fromLatin1(password)));
    // With a Postgres URL there are no local database files, so the file scan runs only on the
    // local store.
    if (!TestPostgresUrl().isEmpty()) return;
    // Nowhere in the database files either, journal included.
    const QByteArray session = "nick=carol&pw=" + password + "&label0=0";
    ASSERT_TRUE(Call("/acc", session).startsWith("$"));
    // The scan covers the main file plus its journal and shared-memory files; a file that does not
    // exist is skipped.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile file(Data.filePath(QStringLiteral("rovan-services.sqlite") + QLatin1String(suffix)));
        if (!file.open(QIODevice::ReadOnly)) continue;
        EXPECT_FALSE(file.readAll().contains(password)) << suffix;
    }
}

TEST_F(Accounts, TheProfileSaveNeedsTheSessionOfThatNick) {
    const QByteArray save =
        "nick=dave&labelinfosave=0&namei=Dave & Co+&name2=D=d&about=likes a+b&telephone=&emailo=&website=&skype=&ok="
        "&vk=&telegram=&facebook=&twitter=&instagramm=&youtube=yt";
    ASSERT_EQ(Call("/acc", RegisterBody("dave")), "ok");
    ASSERT_EQ(Call("/acc", RegisterBody("eve")), "ok");

    // Another machine, never logged in: refused, nothing stored.
    NewClient();
    ExpectRefusal(Post("/acc", save), 403);
    // Logged in as somebody else: refused too.
    ASSERT_TRUE(Call("/acc", "nick=eve&pw=secret1&label0=0").startsWith("$"));
    ExpectRefusal(Post("/acc", save), 403);
    // The profile reply is the fields joined by '~' inside '$', so an empty profile shows only
    // separators; neither refused save stored anything.
    EXPECT_EQ(Call("/acc", "nick=dave&labelinforead=0"), "$~~~~~~~~~~~~~$");

    ASSERT_TRUE(Call("/acc", "nick=dave&pw=secret1&label0=0").startsWith("$"));
    // After logging in as the nick named in the body, the same save is accepted.
    EXPECT_EQ(Call("/acc", save), "ok");
    // "&", "+" and "=" inside values stay what they were.
    EXPECT_EQ(Call("/acc", "nick=dave&labelinforead=0"), "$Dave & Co+~D=d~likes a+b~~~~~~~~~~~yt$");
    EXPECT_EQ(Call("/acc", "nick=nobody&labelinforead=0"), "no");
}

TEST_F(Accounts, ARefusedProfileFieldChangesNothing) {
    ASSERT_EQ(Call("/acc", RegisterBody("fred")), "ok");
    ASSERT_TRUE(Call("/acc", "nick=fred&pw=secret1&label0=0").startsWith("$"));
    const QByteArray rest =
        "&name2=&about=&telephone=&emailo=&website=&skype=&ok=&vk=&telegram=&facebook=&twitter="
        "&instagramm=&youtube=";
    ASSERT_EQ(Call("/acc", "nick=fred&labelinfosave=0&name1=Fred" + rest), "ok");
    // Each value is refused with 400. '~' and '$' are the separators of the profile reply. 0x98 is
    // the unassigned byte. 21 characters is over this field's length limit.
    for (const QByteArray& bad : {QByteArray("a~b"), QByteArray("a$b"), QByteArray("a\x98"), QByteArray(21, 'x')})
        ExpectRefusal(Post("/acc", "nick=fred&labelinfosave=0&name1=" + bad + rest), 400);
    // Only the first, accepted save is stored.
    EXPECT_EQ(Call("/acc", "nick=fred&labelinforead=0"), "$Fred~~~~~~~~~~~~~$");
}

TEST_F(Accounts, ARegistrationWithABadFieldStoresNothing) {
    struct Case {
        const char* Name;
        QByteArray Body;
    };
    // Each case breaks one rule: nick length, a non-ASCII password, bad city bytes, a counter that
    // is not an integer, a sex outside M and W, or keys out of the fixed order.
    const Case cases[] = {
        {"nick of one letter", RegisterBody("a")},
        {"Cyrillic password", RegisterBody("gina", "pa\xF1\xF1w")},
        {"city with the unassigned byte", RegisterBody("gina", "secret1", "Pa\x98is")},
        {"city with a line break", RegisterBody("gina", "secret1", "Pa\r\nis")},
        {"counter not a number", QByteArray(RegisterBody("gina")).replace("R04=0", "R04=x")},
        {"sex neither M nor W", QByteArray(RegisterBody("gina")).replace("sex=M", "sex=X")},
        {"keys out of order", QByteArray(RegisterBody("gina")).replace("nick=gina&pw=secret1", "pw=secret1&nick=gina")},
    };
    for (const Case& c : cases) {
        const HttpResult r = Post("/acc", c.Body);
        EXPECT_NE(r.Body, "ok") << c.Name;
        ExpectRefusal(r, 400);
    }
    // Every case was refused, so the account count is still 0.
    EXPECT_EQ(Call("/acc", "label1=0"), "$0");
}

TEST_F(Accounts, LoginFailuresAreLimitedPerNickAndPerAddress) {
    ASSERT_EQ(Call("/acc", RegisterBody("henry")), "ok");
    ASSERT_EQ(Call("/acc", RegisterBody("irene")), "ok");
    // Five wrong passwords for one nick lock that nick.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Call("/acc", "nick=henry&pw=wrong1&label0=0"), "no") << i;
    // The right password no longer helps for this nick, and the record calls are closed too.
    ExpectRefusal(Post("/acc", "nick=henry&pw=secret1&label0=0"), 429);
    ExpectRefusal(Post("/acc", "nick=henry&pw=secret1&crdrovan4best=0"), 429);
    // Another nick from the same address still logs in...
    EXPECT_TRUE(Call("/acc", "nick=irene&pw=secret1&label0=0").startsWith("$"));
    // ...until the address has failed 20 times, whatever the nicks.
    for (int i = 0; i < 15; ++i) Call("/acc", "nick=nick" + QByteArray::number(i) + "&pw=wrong1&label0=0");
    ExpectRefusal(Post("/acc", "nick=irene&pw=secret1&label0=0"), 429);
}

TEST_F(Accounts, AccountRecordsRatingPlaceAndTopTen) {
    ASSERT_EQ(Call("/acc", RegisterBody("jack")), "ok");
    ASSERT_EQ(Call("/acc", RegisterBody("kate")), "ok");
    // A fresh account's record is seven zeros and a '#'.
    EXPECT_EQ(Call("/acc", "nick=jack&pw=secret1&crdrovan4best=0"), "$0 0 0 0 0 0 0 #");
    EXPECT_EQ(Call("/acc", "nick=jack&pw=bad12&crdrovan4best=0"), "no");

    // Saves one account record with best fixed at 300, konl at 3 and score at 120. A record read
    // lists kon, best, rating, ses, konl, score, R1 and R2 in that order.
    auto save = [&](const QByteArray& nick, const QByteArray& kon, const QByteArray& rating, const QByteArray& ses) {
        return Call("/acc", "nick=" + nick + "&pw=secret1&crdrovan4kon=" + kon +
                                "&crdrovan4best=300&crdrovan4rating=" + rating + "&crdrovan4ses=" + ses +
                                "&crdrovan4konl=3&crdrovan4score=120&crdrovan4R1=0&crdrovan4R2=#");
    };
    EXPECT_EQ(save("jack", "1", "100.05", "0"), "ok");
    // The list read now is kept for a while; a save must replace it at once.
    EXPECT_EQ(Call("/acc", "crdrovan4kon=0"), "$1 jack Paris France 1-010 M 100.05*");
    // A rating written with a decimal comma is accepted and stored as 12.5.
    EXPECT_EQ(save("kate", "4", "12,5", "1"), "ok");
    EXPECT_EQ(Call("/acc", "nick=jack&pw=secret1&crdrovan4best=0"), "$1 300 100.05 0 3 120 0 #");
    // List entries are ordered by rating, highest first; each entry is place, nick, profile fields
    // and rating, and ends in '*'.
    EXPECT_EQ(Call("/acc", "crdrovan4kon=0"), "$1 jack Paris France 1-010 M 100.05*$2 kate Paris France 1-010 M 12.5*");
    // A rating given alone answers the place it would take: 50 falls between 100.05 and 12.5, so
    // it gets place 2; 200 is above both, so it gets place 1.
    EXPECT_EQ(Call("/acc", "crdrovan4rating=50"), "$2");
    EXPECT_EQ(Call("/acc", "crdrovan4rating=200"), "$1");
    // Kate completed a series: her best series score is in the account world list.
    EXPECT_EQ(Call("/world", "gid=329"), "$1 329 300 kate 1-010 Paris # # # #*");

    // A bad value is refused and the stored record stays.
    ExpectRefusal(Post("/acc",
                       "nick=jack&pw=secret1&crdrovan4kon=1&crdrovan4best=0&crdrovan4rating=abc&crdrovan4ses=0"
                       "&crdrovan4konl=1&crdrovan4score=1&crdrovan4R1=0&crdrovan4R2=#"),
                  400);
    // The refused save left the earlier record whole.
    EXPECT_EQ(Call("/acc", "nick=jack&pw=secret1&crdrovan4best=0"), "$1 300 100.05 0 3 120 0 #");
    EXPECT_EQ(Call("/acc", "nick=jack&labelvokread=0"), "$0$");
}

QByteArray PngOf(int width, int height) {
    // Builds a PNG of the given size in memory, filled with a single colour.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(Accounts, PhotosAreReencodedAsJpegUnderTheSessionsNick) {
    ASSERT_EQ(Call("/acc", RegisterBody("lena")), "ok");
    NewClient();
    // Without a session the upload gets 403.
    ExpectRefusal(Post("/acc/photo", PngOf(64, 64), "image/png"), 403);
    ASSERT_TRUE(Call("/acc", "nick=lena&pw=secret1&label0=0").startsWith("$"));
    // A body that is not an image gets 400, and no avatar file appears.
    ExpectRefusal(Post("/acc/photo", "GIF89a not really a picture", "image/gif"), 400);
    EXPECT_EQ(Get("/avatars/lena.jpg").Status, 404);

    // Naming another account in the address does not help.
    ExpectRefusal(Post("/acc/photo?nick=kim", PngOf(64, 64), "image/png"), 403);
    // Naming the session's own account is accepted; the 800x400 picture comes back at 256x128, the
    // same 2:1 shape.
    EXPECT_EQ(Post("/acc/photo?nick=lena", PngOf(800, 400), "image/png").Body, "ok");
    const HttpResult photo = Get("/avatars/lena.jpg");
    EXPECT_EQ(photo.Status, 200);
    // Every JPEG file begins with the start-of-image marker "\xFF\xD8".
    ASSERT_TRUE(photo.Body.startsWith("\xFF\xD8")) << "not a JPEG";
    const QImage stored = QImage::fromData(photo.Body, "JPEG");
    EXPECT_EQ(stored.size(), QSize(256, 128));
    // The nick in the address is the account's, in any case.
    EXPECT_EQ(Get("/avatars/LENA.jpg").Body, photo.Body);
    // The singular /avatar path serves the same file, and an escaped path that climbs out of the
    // folder finds nothing.
    EXPECT_EQ(Get("/avatar/lena.jpg").Body, photo.Body);
    EXPECT_EQ(Get("/avatars/..%2Fetc.jpg").Status, 404);
}

TEST_F(Accounts, DataSurvivesARestartOnTheSameStore) {
    ASSERT_EQ(Call("/acc", RegisterBody("mike")), "ok");
    // StartService starts a new service over the same store, so both the account and the recorded
    // schema version must be read back from that store.
    ASSERT_TRUE(StartService());
    EXPECT_TRUE(Call("/acc", "nick=mike&pw=secret1&label0=0").startsWith("$Paris"));
    EXPECT_EQ(Server->Db().SchemaVersion("accounts"), 1);
}

}  // namespace
}  // namespace rovan::services::testing
