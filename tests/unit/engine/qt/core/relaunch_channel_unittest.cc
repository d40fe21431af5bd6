#include "engine/qt/core/relaunch_channel.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace cef_engine {
namespace {

const std::string kHeader("reelhaven-relaunch-1\0", 21);

TEST(RelaunchChannelTest, DecodeTakesOnlyWhatEncodeMakes) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } kCases[] = {
      {"program only", kHeader + std::string("/home\0reelhaven\0", 16), true},
      {"empty folder and argument",
       kHeader + std::string("\0reelhaven\0\0", 12), true},
      {"empty", "", false},
      {"other header", std::string("reelhaven-relaunch-3\0/\0r\0", 25), false},
      {"token", std::string("reelhaven-relaunch-2\0/\0t\0r\0", 27), true},
      {"token, no program", std::string("reelhaven-relaunch-2\0/\0r\0", 25),
       false},
      {"empty token", std::string("reelhaven-relaunch-2\0/\0\0r\0", 26),
       false},
      {"no end byte", kHeader + std::string("/\0reelhaven", 11), false},
      {"no program", kHeader + std::string("/\0", 2), false},
      {"header alone", kHeader, false},
      {"too long",
       kHeader + std::string("/\0r\0", 4) +
           std::string(kMaxRelaunchBytes, 'x') + std::string(1, '\0'),
       false},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    RelaunchMessage message;
    message.current_directory = "untouched";
    EXPECT_EQ(test.valid, DecodeRelaunch(test.bytes, &message));
    if (!test.valid) {
      EXPECT_EQ("untouched", message.current_directory);
    }
  }
}

TEST(RelaunchChannelTest, RoundTripKeepsEveryByte) {
  for (const char* token : {"", "sway/0123-token"}) {
    SCOPED_TRACE(token);
    RelaunchMessage sent;
    sent.current_directory = "/home/\xc3\xa9t\xc3\xa9 with space";
    sent.activation_token = token;
    sent.argv = {"/usr/bin/reelhaven",
                 "--url=http://a.test/?q=1&r=\xf0\x9f\x98\x80",
                 "",
                 "--use-views",
                 "--",
                 "-x"};
    RelaunchMessage received;
    ASSERT_TRUE(DecodeRelaunch(EncodeRelaunch(sent), &received));
    EXPECT_EQ(sent.current_directory, received.current_directory);
    EXPECT_EQ(sent.activation_token, received.activation_token);
    EXPECT_EQ(sent.argv, received.argv);
  }
}

class RelaunchSocketTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/relaunch-test-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(name));
    folder_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string folder_;
};

// The listener answers once, as the running client does after its handler.
TEST_F(RelaunchSocketTest, SendReachesTheListenerAndTakesItsAnswer) {
  // Longer than a socket address holds: reached through the folder's
  // descriptor.
  const std::string folder = folder_ + "/" + std::string(120, 'p');
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  // Whatever a crashed client left there is replaced.
  std::ofstream(RelaunchSocketPath(folder)) << "stale";

  std::string error;
  const int listen_fd = ListenForRelaunch(folder, &error);
  ASSERT_GE(listen_fd, 0) << error;
  struct stat info;
  ASSERT_EQ(0, stat(RelaunchSocketPath(folder).c_str(), &info));
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(0600u, info.st_mode & 07777);

  std::string received;
  std::thread listener([&] {
    int fd = -1;
    while ((fd = accept(listen_fd, nullptr, nullptr)) < 0)
      usleep(1000);
    EXPECT_EQ(static_cast<long>(geteuid()), PeerUserId(fd));
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0)
      received.append(buffer, static_cast<size_t>(n));
    ASSERT_EQ(3, write(fd, kRelaunchAnswer, 3));
    close(fd);
  });
  RelaunchMessage message;
  message.current_directory = "/";
  message.argv = {"reelhaven", "--url=http://a.test/"};
  EXPECT_TRUE(SendRelaunch(folder, message, &error)) << error;
  listener.join();
  EXPECT_EQ(EncodeRelaunch(message), received);
  close(listen_fd);
}

TEST_F(RelaunchSocketTest, SendFailsWhenTheListenerClosesUnanswered) {
  std::string error;
  const int listen_fd = ListenForRelaunch(folder_, &error);
  ASSERT_GE(listen_fd, 0) << error;
  std::thread listener([&] {
    int fd = -1;
    while ((fd = accept(listen_fd, nullptr, nullptr)) < 0)
      usleep(1000);
    close(fd);
  });
  RelaunchMessage message;
  message.argv = {"reelhaven"};
  EXPECT_FALSE(SendRelaunch(folder_, message, &error));
  EXPECT_EQ("it did not answer", error);
  listener.join();
  close(listen_fd);
}

}  // namespace
}  // namespace cef_engine
