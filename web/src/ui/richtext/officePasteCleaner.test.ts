// @vitest-environment page
import { describe, expect, it } from 'vitest';
import {
  cleanOfficeHtml,
  droppedPicturesNotice,
  isOrderedMarker,
  looksLikeOfficeHtml,
} from './officePasteCleaner';
import { filterOfficeStyle } from './officeStyleFilter';

const listPara = (list: string, level: number, marker: string, text: string) =>
  `<p class="MsoListParagraphCxSpMiddle" style="text-indent:-18pt;mso-list:${list} level${level} lfo1">` +
  `<![if !supportLists]><span style="font-family:Symbol"><span style="mso-list:Ignore">${marker}` +
  `<span style="font:7.0pt &quot;Times New Roman&quot;">&nbsp;&nbsp; </span></span></span><![endif]>` +
  `<span lang="EN-GB">${text}</span><o:p></o:p></p>`;

const supportListsPara = (level: number, marker: string, text: string) =>
  `<p class="MsoNormal" style="mso-list:l1 level${level} lfo2"><![if !supportLists]>` +
  `<span>${marker}&nbsp;</span><![endif]>${text}</p>`;

describe('office paste cleaner', () => {
  it.each([
    [
      'numbered list holding a numbered list',
      listPara('l0', 1, '1.', 'One') +
        '\n' +
        listPara('l0', 2, 'a)', 'Sub') +
        listPara('l0', 1, '2.', 'Two'),
      '<ol><li><p>One</p><ol><li><p>Sub</p></li></ol></li><li><p>Two</p></li></ol>\n',
    ],
    [
      'bullet list from middle-dot markers',
      listPara('l0', 1, '·', 'Apples') + listPara('l0', 1, '·', 'Pears'),
      '<ul><li><p>Apples</p></li><li><p>Pears</p></li></ul>',
    ],
    [
      'a bullet after a number at the same level starts a new list',
      listPara('l0', 1, '1.', 'A') + listPara('l0', 1, '•', 'B'),
      '<ol><li><p>A</p></li></ol><ul><li><p>B</p></li></ul>',
    ],
    [
      'markers between the supportLists comments',
      supportListsPara(1, '(iv)', 'Roman') + supportListsPara(1, 'v.', 'Next'),
      '<ol><li><p>Roman</p></li><li><p>Next</p></li></ol>',
    ],
    [
      'a plain paragraph ends the run',
      listPara('l0', 1, '1.', 'A') +
        '<p class="MsoNormal">Between</p>' +
        listPara('l0', 1, '1.', 'B'),
      '<ol><li><p>A</p></li></ol><p>Between</p><ol><li><p>B</p></li></ol>',
    ],
    [
      'small Word size becomes pixels',
      '<p class="MsoNormal"><span style="font-size:9pt">small</span></p>',
      '<p><span style="font-size: 12px">small</span></p>',
    ],
    [
      'body size and automatic colour are dropped, the span unwrapped',
      '<p class="MsoNormal"><span style="font-size:15px;color:auto">plain</span></p>',
      '<p>plain</p>',
    ],
    [
      '11pt windowtext is removed entirely; 16pt is kept in pixels',
      '<p><span style="font-size:11.0pt;color:windowtext">a</span><span style="font-size:16pt">b</span></p>',
      '<p>a<span style="font-size: 21.333333333333332px">b</span></p>',
    ],
    [
      'conditional comments, styles and Office tags go; align becomes text-align',
      '<!--[if gte mso 9]><xml><w:WordDocument></w:WordDocument></xml><![endif]--><style>p{}</style>' +
        '<p align="center" class="MsoNormal" lang="EN">Title<o:p>&nbsp;</o:p></p><p>x<o:p>kept</o:p></p>',
      '<p style="text-align: center">Title</p><p>xkept</p>',
    ],
    [
      'Google Docs wrapper is unwrapped',
      '<meta charset="utf-8"><b style="font-weight:normal;" id="docs-internal-guid-1a2b"><p dir="ltr"><span style="font-weight:700;color:#000000">Bold</span></p></b>',
      '<p><span style="font-weight: 700">Bold</span></p>',
    ],
  ])('%s', (_name, input, expected) => {
    const out = cleanOfficeHtml(input);
    expect(out.html).toBe(expected);
    expect(out.droppedImages).toBe(0);
  });

  it('removes pictures that point at the writer’s own disk and counts them', () => {
    const out = cleanOfficeHtml(
      '<p class="MsoNormal"><img src="file:///C:/Users/t/AppData/image001.png">' +
        '<img src="file:///C:/Users/t/AppData/image002.png"><img src="https://x.test/a.png">' +
        '<img src="C:\\pics\\b.png"></p>',
    );
    expect(out.droppedImages).toBe(3);
    expect(out.html).toBe('<p><img src="https://x.test/a.png"></p>');
  });

  it('counts a VML shape as a dropped picture', () => {
    const out = cleanOfficeHtml(
      '<p class="MsoNormal"><v:shape id="s1"><v:imagedata src="file:///C:/eq.wmz"></v:imagedata></v:shape>E</p>',
    );
    expect(out).toEqual({ html: '<p>E</p>', droppedImages: 1 });
  });

  it('tells the user how many pictures were dropped', () => {
    expect(droppedPicturesNotice(0)).toBeNull();
    expect(droppedPicturesNotice(1)).toBe(
      "A picture or equation from Word couldn't be pasted. Add pictures with the image button and retype equations with the maths button.",
    );
    expect(droppedPicturesNotice(2)).toBe(
      "2 pictures or equations from Word couldn't be pasted. Add pictures with the image button and retype equations with the maths button.",
    );
  });

  it.each([
    ['urn:schemas-microsoft-com:office:office', true],
    ['<p class=MsoNormal>', true],
    ['<p class="MsoNormal">', true],
    ['<span style="MSO-BIDI-FONT-SIZE:1pt">', true],
    ['<b id="docs-internal-guid-x">', true],
    ['<p>hello</p>', false],
  ])('recognises word-processor HTML: %s', (html, expected) => {
    expect(looksLikeOfficeHtml(html)).toBe(expected);
  });

  it.each([
    ['1.', true],
    ['12)', true],
    ['(a)', true],
    ['iv.', true],
    ['·', false],
    ['o', false],
    ['-', false],
    ['§', false],
    ['Note', false],
  ])('marker %s is ordered: %s', (marker, expected) => {
    expect(isOrderedMarker(marker)).toBe(expected);
  });
});

describe('office style filter', () => {
  it.each([
    ['color: Black; background: white; font-weight: normal', 'span', ''],
    ['color: rgb( 0, 0 ,0 ); mso-highlight: yellow', 'span', 'background-color: yellow'],
    ['color:#c00 !important;font-style:italic', 'span', 'color: #c00; font-style: italic'],
    ['text-align:justify', 'h1', ''],
    ['text-align:justify', 'p', 'text-align: justify'],
    ['font-size:large;margin:0;;novalue:;:x', 'span', ''],
    ['font-size:8pt', 'span', 'font-size: 10.666666666666666px'],
    ['font-size:16px', 'span', ''],
    ['font-size:20px', 'span', 'font-size: 20px'],
  ])('%s on %s → %s', (style, tag, expected) => {
    expect(filterOfficeStyle(style, tag)).toBe(expected);
  });
});
