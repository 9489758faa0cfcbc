"""The festivals the references check, in the order of zhcal's texts; one list
for ics_reference.py and json_reference.py."""

# The 农历's festivals, in the lunar module's order.
FESTIVALS = "春节 元宵节 龙抬头 端午节 七夕节 中元节 中秋节 重阳节 腊八节 小年 除夕".split()
# The almanac's further festivals (checked against Python's calendar by
# almanac_reference.py), in the almanac's order; the first three fall by the
# weekday.
MORE_FESTIVALS = "母亲节 父亲节 感恩节 寒食节 上巳节 寒衣节 下元节 南方小年".split()
BY_WEEKDAY = {0, 1, 2}
# The fourteen solar holidays on their (month, day); 清明节 on the 清明 term's
# day, which has none of its own.
SOLAR = [((1, 1), "元旦"), ((2, 14), "情人节"), ((3, 8), "妇女节"), ((3, 12), "植树节"),
         ((4, 1), "愚人节"), (None, "清明节"), ((5, 1), "劳动节"), ((5, 4), "中国青年节"),
         ((6, 1), "儿童节"), ((8, 1), "建军节"), ((9, 10), "教师节"), ((10, 1), "国庆节"),
         ((10, 31), "万圣节"), ((12, 25), "圣诞节")]
