// The smaller map pages: one script, the page's body names its kind.
(function () {
    var kind = document.body.getAttribute('data-kind');
    var q = DomoraMap.queryValue;
    var centre = {lng: DomoraMap.number(q('lng'), 121.47), lat: DomoraMap.number(q('lat'), 31.23)};

    // The mark page is given the city as percent-encoded GBK bytes, which
    // the URI functions cannot decode: the cities it knows, by those bytes.
    var gbkCities = {
        '%BA%CF%B7%CA': {name: '\u5408\u80a5', lng: 117.227239, lat: 31.820586},
        '%C9%CF%BA%A3': {name: '\u4e0a\u6d77', lng: 121.47, lat: 31.23},
        '%B1%B1%BE%A9': {name: '\u5317\u4eac', lng: 116.4, lat: 39.9},
        '%C4%CF%BE%A9': {name: '\u5357\u4eac', lng: 118.8, lat: 32.06},
        '%BA%BC%D6%DD': {name: '\u676d\u5dde', lng: 120.16, lat: 30.28},
        '%C0%BC%D6%DD': {name: '\u5170\u5dde', lng: 103.83, lat: 36.06},
        '%CE%DF%BA%FE': {name: '\u829c\u6e56', lng: 118.38, lat: 31.33},
        '%B9%E3%D6%DD': {name: '\u5e7f\u5dde', lng: 113.26, lat: 23.13},
        '%C9%EE%DB%DA': {name: '\u6df1\u5733', lng: 114.06, lat: 22.55},
        '%CE%E4%BA%BA': {name: '\u6b66\u6c49', lng: 114.31, lat: 30.59},
        '%B3%C9%B6%BC': {name: '\u6210\u90fd', lng: 104.07, lat: 30.57},
        '%CB%D5%D6%DD': {name: '\u82cf\u5dde', lng: 120.59, lat: 31.3}
    };
    function rawQueryValue(name) {
        var m = new RegExp('[?&]' + name + '=([^&]*)').exec(window.location.search);
        return m ? m[1].toUpperCase() : '';
    }
    var city = null;
    if (kind === 'addmark' && !q('lng')) {
        city = gbkCities[rawQueryValue('city')] || null;
        if (city) centre = {lng: city.lng, lat: city.lat};
    }
    var map = new DomoraMap.Map(document.getElementById('map'), centre);
    map.scale = 60000;
    var places = [], mark = null;
    var info = document.getElementById('info');

    function show() {
        var circles = places.map(function (p) {
            return {lng: +p.lng, lat: +p.lat, label: p.name || '', radius: 22, item: p,
                    colour: 'rgba(240,130,40,0.88)'};
        }).filter(function (c) { return !isNaN(c.lng) && !isNaN(c.lat); });
        if (mark) circles.push({lng: mark.lng, lat: mark.lat, label: '\u25cf', radius: 10, colour: '#e4393c'});
        map.setCircles(circles);
    }

    function listOf(text) {
        var value = text;
        if (typeof value === 'string') {
            try { value = JSON.parse(value); } catch (e) { return []; }
        }
        if (value && !(value instanceof Array)) {
            // An estate without buildings is drawn itself.
            var inner = value.residenceData || value.children || value.building || value.data;
            value = inner && (typeof inner === 'string' || inner.length) ? inner : [value];
        }
        if (typeof value === 'string') return listOf(value);
        return value instanceof Array ? value : [];
    }

    // Called by the program with the places to draw.
    window.setData = function (text) {
        places = listOf(text);
        show();
        // All of them in view, no closer than the page's own zoom.
        map.fitTo(map.circles, 60000);
    };

    // Where the markers are drawn, for checking the layout:
    // {width, height, markers: [{x, y, r, w, h}]}, w and h the size of the
    // name's lines.
    window.placedMarkers = function () {
        var list = map.circles || [];
        return JSON.stringify({width: map.canvas.width, height: map.canvas.height,
                               markers: map.placed().map(function (q, i) {
                                   return {x: q.x, y: q.y, r: q.r, w: list[i].labelWidth || 0, h: list[i].labelHeight || 0};
                               })});
    };

    map.onMove = show;
    map.onClick = function (x, y) {
        var hit = map.circleAt(x, y);
        var send = DomoraMap.hasBridge() ? window.bridge : null;
        if (kind === 'residence' && hit && hit.item && send) {
            send.backValueToExe(JSON.stringify(hit.item));
        } else if (kind === 'residencebig' && hit && hit.item && send) {
            send.big_annotate(JSON.stringify(hit.item));
        } else if (kind === 'annotated' || kind === 'addmark') {
            var p = map.toPlace(x, y);
            mark = {lng: +p.lng.toFixed(6), lat: +p.lat.toFixed(6)};
            if (info) info.textContent = mark.lng + ', ' + mark.lat;
            // The project editor takes "lng,lat"; the estate form the JSON.
            if (send) send.annotate(kind === 'addmark' ? mark.lng + ',' + mark.lat : JSON.stringify(mark));
            show();
        }
    };

    if (kind === 'addmark') {
        if (q('lng') && q('lat')) {
            mark = {lng: centre.lng, lat: centre.lat};
            if (info) info.textContent = mark.lng + ', ' + mark.lat;
        } else if (info) {
            info.textContent = city ? city.name : '';
        }
    }
    if (kind === 'search') {
        places = [{name: q('name') || '', lng: centre.lng, lat: centre.lat}];
        if (info) info.textContent = [q('city'), q('name')].join(' ');
    }
    show();
})();
