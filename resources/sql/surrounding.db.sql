-- Districts of each city, for the nearby filter.
CREATE TABLE district (
    districtid INTEGER PRIMARY KEY,
    districtname TEXT,
    cityid INTEGER,
    provinceid INTEGER
);
CREATE INDEX district_city ON district (provinceid, cityid);

-- The districts of the sample cities, not in id order: readers sort them.
INSERT INTO district (districtid, districtname, cityid, provinceid) VALUES
    (440106, '天河区', 4401, 44),
    (440104, '越秀区', 4401, 44),
    (440111, '白云区', 4401, 44),
    (440103, '荔湾区', 4401, 44),
    (440105, '海珠区', 4401, 44),
    (440113, '番禺区', 4401, 44),
    (440112, '黄埔区', 4401, 44),
    (440114, '花都区', 4401, 44),
    (440115, '南沙区', 4401, 44),
    (440118, '增城区', 4401, 44),
    (440117, '从化区', 4401, 44),
    (440305, '南山区', 4403, 44),
    (440304, '福田区', 4403, 44),
    (110105, '朝阳区', 1101, 11);
