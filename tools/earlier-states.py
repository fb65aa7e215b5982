#!/usr/bin/env python3
"""Makes the state files of tests/server/earlier-states: one written by the server as it was at each
commit where a kind's saved form changed, and holds.json, what each file holds as that server answered it.

For each commit (oldest first) the script checks the commit out in a worktree of its own (detached, one
build folder for all, so that ninja builds only what changed since the commit before), builds only
halvio-server (HALVIO_TESTS off, unity batches off), runs it on a fresh state file, drives it through the
roads it has as the app would (requests signed as the app signs them), stops it with SIGTERM and keeps the
file, then starts it again on a copy and reads back what each account holds. A road the commit's server
lacks (404, refused) is left out, not a failure.

    tools/earlier-states.py [--only COMMIT ...] [--work DIR] [--out DIR] [--jobs N]
    tools/earlier-states.py --candidates    # the commits whose kinds' saved()/restore() changed

Needs Python 3's standard library, git, cmake, ninja and what tools/deps.sh installs.
"""
import argparse
import base64
import hashlib
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request
import uuid

# The commits where a kind's saved form changed, from the first that kept state on. Found once with
# `--candidates` (git log -L of every kind's saved() and restore(), the account book's, the order and
# photo stores' included), then read commit by commit: the ones that change what restore() reads only
# (e882fc4, 020ed84) are left out, and the record fields a kind keeps whole in its lists (a paid order's
# time) and the new table of pictures are in. Kept here rather than found anew, as whether a change of
# those functions changes the form takes reading the change.
COMMITS = [
    ("502819f", "the first file: a row per kind, shared by every resident; records kept per number"),
    ("540ffd8", "red packets kept per number in a row of their own"),
    ("910dace", "a row per kind per account, and the accounts' row"),
    ("a6fba39", "polls' votes kept as a list"),
    ("d26ff9e", "accounts keep sessions in place of the current account; doors drop the signing keys"),
    ("c302f5e", "fee-offset deposits with a separate count, meter cards, shop pay numbers, member cards"),
    ("4b08bc2", "accounts keep the names residents give themselves; the neighbour page's community"),
    ("1b465e0", "the address kept as picked, with the owner's name"),
    ("3b904cf", "fee-offset deposits without the separate count"),
    ("3dd8253", "fee-offset deposits keep the bills they pay"),
    ("a706af8", "message counters, votes with their choices, events"),
    ("577bebc", "pay page tokens, the repair partner's token, the port of pages"),
    ("4ddd024", "ratings kept with complaints and repairs"),
    ("154d951", "invitations sent"),
    ("076168f", "rooms' prepaid balances"),
    ("2eca52a", "a deposit's reduction as its plan showed it"),
    ("0b56eaf", "member cards taken over from merchants"),
    ("503893c", "avatars kept inline in the accounts' row"),
    ("7fc174a", "rooms' pay histories"),
    ("8d5ccb1", "paid times of every order"),
    ("2ec20d8", "the table of pictures"),
    ("81aef6b", "the receipts' resident token"),
    ("06b27fa", "photos filed with repairs and complaints; web page pictures"),
    ("6bc075e", "settled member-card spends"),
    ("44b1d12", "the repair partner's forms"),
    ("40a16e1", "form 7: the file carries the number of its form; the repairs row always keeps its count"),
    ("7b7e2b6", "form 8: a shop order whose pay number an earlier server paid is paid"),
]

KEY = "123456"
SECRET = "abcdEFGH12345678"
CLOCK = "1767268800"
ZHANG, LI, NEWCOMER = "13800138000", "13900139000", "13700000011"
# What 李四 files on each road, by the record's kind.
LI_FILED = {"repair": "李四的报修", "complaint": "李四的投诉", "personal": "李四的家庭维修", "booking": "李四的预约",
            "feedback": "李四的意见"}
# The sample shop order 张三 pays through a pay number of its own.
SHOP_ORDER = "SP201405200001"
# The commits whose servers kept one row per kind for every resident.
SHARED_ROWS = ("502819f", "540ffd8")
NEWCOMER_PASSWORD = "pw-1"

# A 64×48 JPEG of one colour, as the app's avatar and photo uploads send one.
JPEG = base64.b64decode(
    "/9j/4AAQSkZJRgABAQEAZABkAAD/2wBDAFA3PEY8MlBGQUZaVVBfeMiCeG5uePWvuZHI////////////////////////////////"
    "////////////////////2wBDAVVaWnhpeOuCguv/////////////////////////////////////////////////////////////"
    "////////////wAARCAAwAEADASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUF"
    "BAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVW"
    "V1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi"
    "4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAEC"
    "AxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVm"
    "Z2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq"
    "8vP09fb3+Pn6/9oADAMBAAIRAxEAPwCOiiiqMQooooAKKKKACiiigAooooAKKKKACiiigAooooAKKKKACiiigAooooAKKKKAP//Z"
)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def log(text):
    print(text, flush=True)


def run(command, cwd=None, quiet=False):
    """Runs `command`; answers whether it succeeded (its output goes to the log unless quiet)."""
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0 and not quiet:
        log(result.stdout[-4000:])
    return result.returncode == 0


# ---------------------------------------------------------------------------------------------------
# Requests as the app sends them

class Pair:
    def __init__(self, key=KEY, secret=SECRET):
        self.key, self.secret = key, secret


def signed(path, pair):
    """`path` with the app's signature: MD5 of the path and query with "&secret=<secret>" appended."""
    query = path + ("&" if "?" in path else "?") + "key=%s&ts=1400000000&ve=1.0.0" % pair.key
    sign = hashlib.md5((query + "&secret=" + pair.secret).encode()).hexdigest()
    return query + "&sign=" + sign


def encoded(form):
    return "&".join(urllib.parse.quote(k, safe="") + "=" + urllib.parse.quote(v, safe="")
                    for k, v in form.items()).encode()


class Reply:
    def __init__(self, status, body):
        self.status, self.body = status, body
        try:
            self.json = json.loads(body.decode("utf-8"))
        except ValueError:
            self.json = None
        if not isinstance(self.json, (dict, list)):
            self.json = {}

    @property
    def text(self):
        return self.body.decode("utf-8", "replace")


def exchange(method, url, content_type=None, body=None):
    request = urllib.request.Request(url, data=body, method=method)
    if content_type:
        request.add_header("Content-Type", content_type)
    try:
        with urllib.request.urlopen(request, timeout=30) as answer:
            return Reply(answer.status, answer.read())
    except urllib.error.HTTPError as error:
        return Reply(error.code, error.read())


class Resident:
    """Requests signed with one pair to the server at `address`."""

    def __init__(self, address, pair):
        self.address, self.pair = address, pair

    def send(self, method, path, form=None):
        body = encoded(form or {}) if method != "GET" else None
        return exchange(method, self.address + signed(path, self.pair),
                        None if method == "GET" else "application/x-www-form-urlencoded", body)

    def get(self, path):
        answer = self.send("GET", path).json
        return answer if isinstance(answer, dict) else {}

    def post(self, path, form=None):
        answer = self.send("POST", path, form).json
        return answer if isinstance(answer, dict) else {}

    def envelope(self, module, func, params):
        return self.post("/1.0/parvel/businessagentRequest",
                         {"module": module, "func": func,
                          "params": json.dumps(params, ensure_ascii=False, separators=(",", ":"))})

    def upload(self, path, data):
        boundary = "----photo-boundary-" + uuid.uuid4().hex
        body = (("--%s\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.jpg\"\r\n"
                 "Content-Type: image/jpeg\r\n\r\n" % boundary).encode() + data +
                ("\r\n--%s--\r\n" % boundary).encode())
        return exchange("POST", self.address + signed(path, self.pair),
                        "multipart/form-data; boundary=" + boundary, body)

    def log_in(self, mobile, password):
        return self.post("/1.0/customer/login", {"username": mobile, "password": password})


def at(value, path):
    """The value at `path` (keys and list indexes joined by "/") of `value`; None where there is none."""
    for step in path.split("/") if path else []:
        if isinstance(value, list) and step.isdigit() and int(step) < len(value):
            value = value[int(step)]
        elif isinstance(value, dict) and step in value:
            value = value[step]
        else:
            return None
    return value


def text(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, (int, float)):
        return ("%.2f" % value).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)
    return value if isinstance(value, str) else json.dumps(value, ensure_ascii=False)


def exchanged_pair(address):
    issued = exchange("POST", address + "/1.0/auth").json
    if not issued.get("key"):
        return None
    return Pair(issued["key"], issued["secret"])


# ---------------------------------------------------------------------------------------------------
# What each resident does

def pay_with_unionpay(resident, sn, path="/1.0/pay/unionPay", key="SN"):
    xml = text(resident.post(path, {key: sn, "paymentCode": "unionpay"}).get("xml"))
    token = xml.split("&lt;orderToken&gt;", 1)[1].split("&lt;", 1)[0] if "&lt;orderToken&gt;" in xml else ""
    if not token:
        return False
    reply = exchange("POST", resident.address + "/unionpay/gateway", "application/x-www-form-urlencoded",
                     encoded({"orderNumber": sn, "token": token}))
    return "0000" in reply.text


def fail_at_tenpay(resident, sn):
    token = text(resident.post("/1.0/pay/unionPay", {"SN": sn, "paymentCode": "tenpayWap"}).get("token_id"))
    if not token:
        return False
    page = exchange("GET", resident.address + "/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=%s&action=fail"
                    % token)
    return "支付失败" in page.text


def balance(resident):
    """The red-packet balance, in cents."""
    value = resident.get("/1.0/customerBalance").get("balance")
    try:
        return round(float(value) * 100)
    except (TypeError, ValueError):
        return None


def property_fee_order(resident):
    """An order of the bills B1 and B2 of room 4001, for the amount the server works out for them."""
    form = {"skyvane_unit": "4001", "skyvane_bills": "B1,B2", "payment_id": "1", "amount": "120.75",
            "red_packet_pay": "0", "bank_pay": "120.75"}
    answer = resident.post("/1.0/propertyFees", form)
    reason = text(answer.get("reason"))
    if not answer.get("SN") and "应为" in reason:
        form["amount"] = form["bank_pay"] = reason.split("应为", 1)[1].split("元", 1)[0]
        answer = resident.post("/1.0/propertyFees", form)
    return text(answer.get("SN"))


def top_up(resident, mobile, red, bank):
    return text(resident.post("/1.0/recharge", {
        "type": "0", "cardNum": "1", "gameUserId": mobile, "facevalue": "50", "incomePrice": "49.80",
        "bank_pay": bank, "red_packet_pay": red, "payment_id": "2"}).get("sn"))


class Holds:
    """What an account holds, as checks the test makes against today's server: each names a request as
    the app sends it and what its answer shows. A check is kept only where the commit's own server answered
    it so."""

    def __init__(self, resident):
        self.resident = resident
        self.checks = []

    def _answer(self, method, path, form):
        """The JSON answer (an object, or the list some routes answer)."""
        if method == "ENVELOPE":
            return self.resident.envelope(form["module"], form["func"], form["params"])
        return self.resident.send(method, path, form if method != "GET" else None).json

    def row(self, what, method, path, form, rows, key, value):
        """The list at `rows` of the answer holds a row whose `key` is `value`."""
        if not value:
            return
        answer = self._answer(method, path, form)
        found = any(text(at(row, key)) == value for row in (at(answer, rows) or []) if isinstance(row, dict))
        self._keep(found, {"what": what, "method": method, "path": path, "form": form, "rows": rows,
                           "key": key, "value": value})

    def no_row(self, what, method, path, form, rows, key, value, today_only=False):
        """The list at `rows` of the answer holds no row whose `key` is `value` (while the seed's did);
        `today_only` where the commit's server still listed it and today's must not."""
        answer = self._answer(method, path, form)
        listed = at(answer, rows)
        if not isinstance(listed, list):
            return
        found = any(text(at(row, key)) == value for row in listed if isinstance(row, dict))
        self._keep(today_only or not found, {"what": what, "method": method, "path": path, "form": form,
                                             "rows": rows, "key": key, "value": value, "absent": True})

    def field(self, what, method, path, form, key, number=False, plus=0):
        """The field `key` of the answer, as the commit's server answered it (compared as a number when
        `number`, `plus` cents more)."""
        value = at(self._answer(method, path, form), key)
        if value is None or value == "":
            return
        if plus:
            value = "%.2f" % ((round(float(value) * 100) + plus) / 100)
        check = {"what": what, "method": method, "path": path, "form": form, "key": key, "value": text(value)}
        if number:
            check["number"] = True
        self._keep(True, check)

    def owed(self, what, method, path, form, key, value):
        """The field `key` of the answer is `value`: what today's server owes, where the commit's server
        answered otherwise."""
        self._keep(True, {"what": what, "method": method, "path": path, "form": form, "key": key,
                          "value": value})

    def pictures(self, what, method, path, form, key):
        """The addresses at `key` of the answer (a list, or one text) each serve a JPEG."""
        value = at(self._answer(method, path, form), key)
        urls = [text(at(u, "fullUrl")) if isinstance(u, dict) else u
                for u in (value if isinstance(value, list) else [value])]
        urls = [u for u in urls if isinstance(u, str) and u]
        served = [u for u in urls if exchange("GET", self.resident.address + urllib.parse.urlsplit(u).path)
                  .body.startswith(b"\xff\xd8")]
        if served:
            self._keep(True, {"what": what, "method": method, "path": path, "form": form, "key": key,
                              "pictures": len(served)})

    def _keep(self, held, check):
        if held:
            self.checks.append(check)
        else:
            log("    not held by this server: " + check["what"])


def drive_zhang(address):
    """张三 on the built-in pair: an address, a car, a repair and a complaint with photos, a top-up paid and
    one failed with red packets, a property-fee order paid, a deposit paid on its pay page, an avatar, a
    member card joined and a spend settled, a booking, a message read. Answers what he made."""
    zhang = Resident(address, Pair())
    made = {}
    if text(zhang.log_in(ZHANG, "1").get("result")) != "0":
        raise RuntimeError("张三 cannot log in")
    made["address"] = text(zhang.post("/1.0/propertyAddress", {
        "community_id": "1001", "build": "6栋", "room": "101", "room_id": "4809"}).get("id"))
    made["car"] = text(zhang.post("/1.0/parkingAddress", {
        "community_id": "1001", "car_number": "粤A12345", "build_id": "2001", "room": "1201"}).get("id"))
    photo = text(zhang.upload("/1.0/photo", JPEG).json.get("id"))
    made["repair"] = text(zhang.post("/1.0/repair", {"category_id": "11", "content": "电梯异响",
                                                     "picture_id": photo}).get("id"))
    photo = text(zhang.upload("/1.0/photo", JPEG).json.get("id"))
    made["complaint"] = text(zhang.post("/1.0/complain", {"category_id": "21", "content": "楼道堆放杂物",
                                                          "picture_id": photo}).get("id"))
    made["topUp"] = top_up(zhang, ZHANG, "", "49.80")
    made["topUpPaid"] = made["topUp"] and pay_with_unionpay(zhang, made["topUp"])
    before = balance(zhang)
    made["failed"] = top_up(zhang, ZHANG, "5.00", "44.80")
    made["failedAtTenpay"] = made["failed"] and fail_at_tenpay(zhang, made["failed"])
    # Servers before the failed orders' red packets came back keep them spent: today's gives them back.
    after = balance(zhang)
    made["owedBack"] = before - after if made["failedAtTenpay"] and None not in (before, after) else 0
    made["fee"] = property_fee_order(zhang)
    made["feePaid"] = made["fee"] and pay_with_unionpay(zhang, made["fee"])
    made["deposit"] = text(zhang.post("/1.0/activity/orderCreate", {
        "rate_id": "11", "amount": "10000.00", "skyvane_unit": "4005"}).get("SN"))
    if made["deposit"]:
        # Paid at its plan's pay page, as its 确认支付 link does.
        url = text(zhang.get("/1.0/activity/lookUpOrderUrl?ordersn=" + made["deposit"]).get("url"))
        if url.startswith("http"):
            exchange("GET", url + ("&" if "?" in url else "?") + "action=pay")
    zhang.upload("/1.0/customer/portrait", JPEG)
    zhang.envelope("membercard", "addonlinecard", {"bid": "31001", "cardId": "531001"})
    zhang.envelope("transaction", "confirmtrsrequest", {"TransactionNo": "88"})
    zhang.envelope("membercard", "appointment", {"bid": "30001", "content": "两位，靠窗",
                                                 "booktime": "2027-06-01 10:00:00"})
    zhang.post("/1.0/parvel/messagecenterSetread", {"subtype": "10", "aid": "4001"})
    made["paySN"] = text(zhang.get("/1.0/paySN?order_sn=" + SHOP_ORDER).get("pay_sn"))
    made["paySNPaid"] = made["paySN"] and pay_with_unionpay(zhang, made["paySN"], "/1.0/payNew/unionPay",
                                                            "pay_sn")
    return zhang, made


def drive_li(address):
    """李四 on a pair of his own: his address 5栋 808, his car 粤B54321, a top-up paid with 5.00 of red
    packets (his balance 45.00, a spent packet) and one failed without."""
    pair = exchanged_pair(address)
    if not pair:
        raise RuntimeError("no key exchange")
    li = Resident(address, pair)
    if text(li.log_in(LI, "1").get("result")) != "0":
        raise RuntimeError("李四 cannot log in")
    made = {}
    made["address"] = text(li.post("/1.0/propertyAddress", {
        "community_id": "1001", "build": "5栋", "room": "808", "room_id": "4808"}).get("id"))
    made["car"] = text(li.post("/1.0/parkingAddress", {
        "community_id": "1001", "car_number": "粤B54321", "build_id": "2001", "room": "1201"}).get("id"))
    made["topUp"] = top_up(li, LI, "5.00", "44.80")
    made["topUpPaid"] = made["topUp"] and pay_with_unionpay(li, made["topUp"])
    made["failed"] = top_up(li, LI, "", "49.80")
    made["failedAtTenpay"] = made["failed"] and fail_at_tenpay(li, made["failed"])
    # A record on each road that the first servers kept in rows every resident shared.
    made["repair"] = text(li.post("/1.0/repair", {"category_id": "11", "content": LI_FILED["repair"]}).get("id"))
    made["complaint"] = text(li.post("/1.0/complain", {"category_id": "21",
                                                       "content": LI_FILED["complaint"]}).get("id"))
    made["personal"] = text(li.post("/1.0/personalRepairsInfo/create", {
        "category_id": "1", "content": LI_FILED["personal"], "community_id": "1001",
        "shop_id": "3001"}).get("id"))
    booked = li.envelope("membercard", "appointment", {"bid": "30001", "content": LI_FILED["booking"],
                                                       "booktime": "2027-06-02 10:00:00"})
    made["booking"] = text(booked.get("result")) == "0"
    noted = li.envelope("membercard", "feedback", {"bid": "30001", "content": LI_FILED["feedback"],
                                                   "contact": LI})
    made["feedback"] = text(noted.get("result")) == "0"
    return li, made


def drive_newcomer(address):
    """A number registered on this server: a repair of his own."""
    pair = exchanged_pair(address)
    if not pair:
        return None, {}
    newcomer = Resident(address, pair)
    # The oldest servers logged any number in as the sample resident: they had no registration.
    if text(newcomer.log_in(NEWCOMER, NEWCOMER_PASSWORD).get("result")) == "0":
        log("    no registration on this server")
        return None, {}
    newcomer.post("/1.0/customerNew", {"mobile": NEWCOMER, "reg_type": "2", "channel": "",
                                       "token": "sms-check-demo", "username": NEWCOMER,
                                       "password": NEWCOMER_PASSWORD, "invite_code": ""})
    if text(newcomer.log_in(NEWCOMER, NEWCOMER_PASSWORD).get("result")) != "0":
        log("    no registration on this server")
        return None, {}
    filed = newcomer.post("/1.0/repair", {"category_id": "11", "content": "新住户报修：门铃不响"})
    made = {"repair": text(filed.get("id"))}
    return newcomer, made


def order_checks(holds, sn, what):
    holds.field(what + ": its status", "GET", "/1.0/orderStatus?sn=" + sn, {}, "info/0/status")


def not_his(holds, other):
    """The other resident's top-ups are not in his records."""
    for key in ("topUp", "failed"):
        if other.get(key):
            holds.no_row("not the other resident's top-up " + other[key], "GET",
                         "/1.0/rechargeRecord?page=1&pagesize=50", {}, "records", "sn", other[key])


def read_zhang(zhang, made, other):
    holds = Holds(zhang)
    holds.field("his id", "GET", "/1.0/customer", {}, "id")
    holds.row("his address 6栋 101", "GET", "/1.0/propertyAddress?page=1&pagesize=50", {}, "addressList",
              "room", "101")
    holds.row("his car 粤A12345", "GET", "/1.0/parkingAddress?page=1&pagesize=50", {}, "",
              "car_number", "粤A12345")
    holds.row("his repair", "GET", "/1.0/repair?page=1&pagesize=50", {}, "repairs", "content", "电梯异响")
    holds.row("his complaint", "GET", "/1.0/complain?page=1&pagesize=50", {}, "complains", "content",
              "楼道堆放杂物")
    if made.get("repair"):
        holds.pictures("his repair's photo", "GET", "/1.0/repair/%s?type=1" % made["repair"], {},
                       "info/photos")
    if made.get("complaint"):
        holds.pictures("his complaint's photo", "GET", "/1.0/repair/%s?type=2" % made["complaint"], {},
                       "info/photos")
    for key, what in (("topUp", "his paid top-up"), ("failed", "his failed top-up")):
        if made.get(key):
            holds.row(what, "GET", "/1.0/rechargeRecord?page=1&pagesize=50", {}, "records", "sn", made[key])
            order_checks(holds, made[key], what)
    if made.get("fee"):
        holds.row("his property-fee order", "GET", "/1.0/contribution?page=1&pagesize=50", {},
                  "contributions", "sn", made["fee"])
        order_checks(holds, made["fee"], "his property-fee order")
    if made.get("deposit"):
        holds.row("his fee-offset deposit", "GET",
                  "/1.0/activity/activityOrderList?model=PropertyActivity&page=1&pagesize=50", {},
                  "activityList", "orderSn", made["deposit"])
    holds.field("his red-packet balance", "GET", "/1.0/customerBalance", {}, "balance", number=True,
                plus=made.get("owedBack", 0))
    if made.get("owedBack"):
        holds.no_row("his failed top-up's red packets given back", "GET",
                     "/1.0/redPacketExpend?page=1&pagesize=50", {}, "expend", "sn", made["failed"],
                     today_only=True)
    holds.pictures("his avatar", "GET", "/1.0/customer", {}, "portraitUrl")
    holds.row("his member card of 31001", "POST", "/1.0/parvel/membercardCardlist", {}, "CardList", "bid",
              "31001")
    holds.field("his settled card spend", "ENVELOPE", "", {"module": "transaction", "func": "trsinfobytnum",
                                                           "params": {"tnum": "88"}}, "data/tstatus")
    holds.row("his booking", "ENVELOPE", "", {"module": "appointment", "func": "getlistbybid",
                                              "params": {"bid": "30001", "last_id": "0", "pagesize": "50"}},
              "list", "content", "两位，靠窗")
    holds.no_row("his message read", "POST", "/1.0/parvel/messagecenterGetunreadlist",
                 {"MainType": "0", "LastID": "0", "Limit": "100"}, "MList", "id", "4001")
    covered = zhang.get("/1.0/integralShopPaySN?pay_sn=" + made["paySN"]).get("payOrder") \
        if made.get("paySNPaid") else None
    if isinstance(covered, list) and any(isinstance(o, dict) and o.get("sn") == SHOP_ORDER for o in covered):
        # Servers before a paid pay number settled its shop order at once settled it only when the pay
        # number's orders were asked for; today's reads it paid after the conversion. (The first servers
        # did not keep which orders a pay number pays.)
        holds.owed("the shop order its pay number paid", "GET", "/1.0/orderStatus?sn=" + SHOP_ORDER, {},
                   "info/0/status", "1")
        order_checks(holds, made["paySN"], "the pay number of the shop order")
    not_his(holds, other)
    not_his_filings(holds, other)
    return holds.checks


def filing_lists(filed):
    """Where each of 李四's records is listed: (kind, what, method, path, form, rows, key)."""
    return [
        ("repair", "repair", "GET", "/1.0/repair?page=1&pagesize=50", {}, "repairs", "content"),
        ("complaint", "complaint", "GET", "/1.0/complain?page=1&pagesize=50", {}, "complains", "content"),
        ("personal", "personal repair", "GET", "/1.0/personalRepairsInfo/getList", {}, "list", "content"),
        ("feedback", "merchant feedback", "ENVELOPE", "",
         {"module": "feedback", "func": "getlistbybid",
          "params": {"bid": "30001", "last_id": "0", "pagesize": "50"}}, "list", "content"),
        ("booking", "booking", "ENVELOPE", "",
         {"module": "appointment", "func": "getlistbybid",
          "params": {"bid": "30001", "last_id": "0", "pagesize": "50"}}, "list", "content"),
    ]


def filing_details(made):
    """Where each of 李四's records opens: (kind, what, method, path, form)."""
    details = []
    if made.get("repair"):
        details.append(("repair", "repair", "GET", "/1.0/repair/%s?type=1" % made["repair"], {}))
    if made.get("complaint"):
        details.append(("complaint", "complaint", "GET", "/1.0/repair/%s?type=2" % made["complaint"], {}))
    if made.get("personal"):
        details.append(("personal", "personal repair", "POST", "/1.0/personalRepairsInfo/getInfo",
                        {"repairs_id": made["personal"]}))
    return details


def his_filings(holds, made):
    """李四's records, each in its list and opening as his. A first server's booking names nobody, so it
    stays with the sample resident's shared row."""
    for kind, what, method, path, form, rows, key in filing_lists(made):
        if made.get(kind) and not (kind == "booking" and made.get("sharedRows")):
            holds.row("his " + what, method, path, form, rows, key, LI_FILED[kind])
    for kind, what, method, path, form in filing_details(made):
        holds.field("his %s's detail" % what, method, path, form, "info/content")


def not_his_filings(holds, other):
    """The other resident's records are neither listed nor opened for this one (the first servers showed
    every resident's to all; today's keeps each with the one who filed it)."""
    shared = bool(other.get("sharedRows"))
    for kind, what, method, path, form, rows, key in filing_lists(other):
        if other.get(kind) and not (kind == "booking" and shared):
            holds.no_row("not the other resident's %s" % what, method, path, form, rows, key,
                         LI_FILED[kind], today_only=shared)
    # Each account numbers its records from the same first id since, so only the shared rows' ids are
    # the other resident's alone.
    for kind, what, method, path, form in filing_details(other) if shared else []:
        holds.owed("the other resident's %s does not open" % what, method, path, form, "reason", "记录不存在")


def read_li(li, made, other):
    holds = Holds(li)
    holds.row("his address 5栋 808", "GET", "/1.0/propertyAddress?page=1&pagesize=50", {}, "addressList",
              "room", "808")
    holds.row("his car 粤B54321", "GET", "/1.0/parkingAddress?page=1&pagesize=50", {}, "",
              "car_number", "粤B54321")
    for key, what in (("topUp", "his top-up paid with red packets"), ("failed", "his failed top-up")):
        if made.get(key):
            holds.row(what, "GET", "/1.0/rechargeRecord?page=1&pagesize=50", {}, "records", "sn", made[key])
            order_checks(holds, made[key], what)
    holds.field("his red-packet balance", "GET", "/1.0/customerBalance", {}, "balance", number=True)
    if made.get("topUp"):
        holds.row("his spent packet", "GET", "/1.0/redPacketExpend?page=1&pagesize=50", {}, "expend", "sn",
                  made["topUp"])
    his_filings(holds, made)
    not_his(holds, other)
    return holds.checks


def read_newcomer(newcomer, made):
    holds = Holds(newcomer)
    holds.row("his repair", "GET", "/1.0/repair?page=1&pagesize=50", {}, "repairs", "content",
              "新住户报修：门铃不响")
    return holds.checks


# ---------------------------------------------------------------------------------------------------
# Building and running each commit's server

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def build(source, folder, commit, jobs):
    """Checks `commit` out in the worktree `source` and builds its halvio-server in `folder`; answers the
    program's path or None with why."""
    if not os.path.isdir(source):
        if not run(["git", "-C", ROOT, "worktree", "add", "--detach", source, commit]):
            return None, "no worktree"
    if not run(["git", "-C", source, "checkout", "--detach", "--force", commit]):
        return None, "no checkout"
    # Without unity batches a commit rebuilds only the files it changed, and some commits' batches do not
    # compile; with them where that fails.
    for unity in ("OFF", "ON"):
        if not run(["cmake", "-S", source, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DHALVIO_TESTS=OFF", "-DHALVIO_UNITY=" + unity], quiet=True):
            continue
        built = run(["cmake", "--build", folder, "-j", str(jobs), "--target", "halvio-server"],
                    quiet=unity == "OFF")
        if built:
            for place in ("halvio-server", "server/halvio-server"):
                if os.path.exists(os.path.join(folder, place)):
                    return os.path.join(folder, place), ""
        log("  unity %s did not build" % unity)
    return None, "its server does not build, with unity on or off"


def start(program, state, keys):
    help_text = subprocess.run([program, "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True).stdout
    port = free_port()
    arguments = [program, "--port", str(port), "--key", KEY, "--secret", SECRET, "--state", state,
                 "--keys", keys, "--quiet"]
    if "--clock <" in help_text:
        arguments += ["--clock", CLOCK]
    process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return process, "http://127.0.0.1:%d" % port
        except OSError:
            time.sleep(0.1)
    process.kill()
    raise RuntimeError("the server did not start: " + process.stderr.read().decode(errors="replace"))


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def make_fixture(program, out, shared_rows=False):
    """Runs `program` on a fresh state file, drives it, stops it and keeps the file as `out`; answers what
    each account holds as the same program reads it back, started again on a copy of the file."""
    with tempfile.TemporaryDirectory() as folder:
        state, keys = os.path.join(folder, "state.sqlite"), os.path.join(folder, "keys.json")
        process, address = start(program, state, keys)
        try:
            _, zhang_made = drive_zhang(address)
            _, li_made = drive_li(address)
            li_made["sharedRows"] = shared_rows
            _, newcomer_made = drive_newcomer(address)
        finally:
            stop(process)
        shutil.copyfile(state, out)
        # What the file holds, read by the same program started again on it (each resident logs in anew:
        # the oldest let every request act for the account logged in last, and kept no pair's log-in).
        process, address = start(program, state, keys)
        try:
            accounts = {}
            zhang = Resident(address, Pair())
            if text(zhang.log_in(ZHANG, "1").get("result")) == "0":
                accounts[ZHANG] = {"password": "1", "ownPair": False,
                                   "checks": read_zhang(zhang, zhang_made, li_made)}
            li = Resident(address, exchanged_pair(address) or Pair())
            if text(li.log_in(LI, "1").get("result")) == "0":
                accounts[LI] = {"password": "1", "ownPair": True, "checks": read_li(li, li_made, zhang_made)}
            newcomer = Resident(address, exchanged_pair(address) or Pair())
            if newcomer_made and text(newcomer.log_in(NEWCOMER, NEWCOMER_PASSWORD).get("result")) == "0":
                accounts[NEWCOMER] = {"password": NEWCOMER_PASSWORD, "ownPair": True,
                                      "checks": read_newcomer(newcomer, newcomer_made)}
            elif newcomer_made:
                log("    the registered number is not kept over a restart")
        finally:
            stop(process)
        return accounts


def candidates():
    """The commits whose kinds' saved() or restore() changed, as git log -L finds them."""
    found = set()
    listed = subprocess.run(["git", "-C", ROOT, "ls-tree", "--name-only", "HEAD", "server/"],
                            stdout=subprocess.PIPE, text=True).stdout.split()
    for path in (p for p in listed if p.endswith(".cpp")):
        with open(os.path.join(ROOT, path), encoding="utf-8") as source:
            code = source.read()
        for function in ("saved", "restore"):
            for word in set(w for w in code.replace("(", " ").split() if w.endswith("::" + function)):
                log_text = subprocess.run(
                    ["git", "-C", ROOT, "log", "--format=@%h", "--no-patch",
                     "-L", ":%s:%s" % (word.replace("::", ".."), path), "502819f^..HEAD"],
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
                found.update(line[1:] for line in log_text.splitlines() if line.startswith("@"))
    order = subprocess.run(["git", "-C", ROOT, "log", "--reverse", "--no-merges", "--format=%h %s",
                            "502819f^..HEAD"], stdout=subprocess.PIPE, text=True).stdout.splitlines()
    for line in order:
        if line.split(" ", 1)[0] in found:
            print(line[:120])


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", nargs="*", help="these commits of the list only")
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "halvio-earlier-states"),
                        help="the worktree and build folder for the earlier servers")
    parser.add_argument("--out", default=os.path.join(ROOT, "tests", "server", "earlier-states"))
    parser.add_argument("--source", help="the worktree to check the commits out in (default: WORK/src)")
    parser.add_argument("--build", help="the build folder (default: WORK/build)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--program", help="drive this server program instead of building one")
    parser.add_argument("--again", action="store_true", help="make the files that exist anew")
    parser.add_argument("--candidates", action="store_true")
    options = parser.parse_args()
    if options.candidates:
        candidates()
        return 0

    manifest_path = os.path.join(options.out, "holds.json")
    manifest = {}
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as existing:
            manifest = json.load(existing)
    chosen = [(c, why) for c, why in COMMITS if not options.only or any(c.startswith(o) or o.startswith(c)
                                                                        for o in options.only)]
    skipped = []
    os.makedirs(options.work, exist_ok=True)
    for commit, why in chosen:
        log("== %s (%s)" % (commit, why))
        out = os.path.join(options.out, commit + ".sqlite")
        if os.path.exists(out) and not options.again:
            log("  kept as it is: %s (--again makes it anew)" % out)
            continue
        program = options.program
        if not program:
            source = options.source or os.path.join(options.work, "src")
            program, reason = build(source, options.build or os.path.join(options.work, "build"), commit,
                                    options.jobs)
            if not program:
                log("  skipped: " + reason)
                skipped.append((commit, reason))
                continue
        accounts = make_fixture(program, out, commit in SHARED_ROWS)
        manifest[commit] = {"form": why, "accounts": accounts}
        with open(manifest_path, "w", encoding="utf-8") as written:
            json.dump(manifest, written, ensure_ascii=False, indent=1, sort_keys=True)
            written.write("\n")
        log("  wrote %s: %s" % (out, ", ".join("%s %d checks" % (m, len(a["checks"]))
                                                for m, a in sorted(accounts.items()))))
    for commit, reason in skipped:
        log("skipped %s: %s" % (commit, reason))
    return 0


if __name__ == "__main__":
    sys.exit(main())
