// The choices the rich-text toolbar offers.

export const TEXT_SIZES: readonly { value: string; label: string }[] = [
  { value: '', label: 'Size' },
  { value: '12px', label: 'Small' },
  { value: '18px', label: 'Large' },
  { value: '24px', label: 'Larger' },
  { value: '32px', label: 'Huge' },
];

export const TEXT_COLOURS: readonly string[] = [
  '#000000',
  '#444444',
  '#c0392b',
  '#d35400',
  '#b7950b',
  '#1e8449',
  '#117a65',
  '#1f618d',
  '#6c3483',
  '#7b241c',
];

export const HIGHLIGHT_COLOURS: readonly string[] = [
  '#fff59d',
  '#ffe0b2',
  '#c8e6c9',
  '#b3e5fc',
  '#f8bbd0',
  '#e1bee7',
  '#d7ccc8',
  '#cfd8dc',
  '#ffccbc',
  '#dcedc8',
];

/** The maths buttons: glyph, title, the dialog tab each opens, and whether the glyph is words. */
export const MATHS_BUTTONS: readonly {
  glyph: string;
  title: string;
  tab: string;
  lettered?: boolean;
}[] = [
  { glyph: '√', title: 'Square root, power, fraction…', tab: 'structures' },
  { glyph: '[ ]', title: 'Matrix or determinant', tab: 'matrix' },
  { glyph: '∧', title: 'Logic and truth tables', tab: 'logic' },
  { glyph: '∈', title: 'Sets', tab: 'sets' },
  { glyph: '≤', title: 'Operators and arrows', tab: 'relations' },
  { glyph: 'π', title: 'Greek letters', tab: 'greek' },
  { glyph: 'Ω More', title: 'All maths symbols', tab: 'structures', lettered: true },
];
