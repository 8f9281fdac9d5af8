// Office Math (the equations of a Word file) has no place in the HTML the Word converter makes,
// so each formula becomes a text run first: its plain text, or, when it has structure
// (fractions, powers, roots…), a placeholder carrying its LaTeX for the editor's maths element.
import { mathPlaceholder } from './placeholders';
import {
  childNamed,
  childrenNamed,
  elementRanges,
  escapeXml,
  readXml,
  replaceRanges,
  type XmlNode,
} from './xmlTags';

const isProps = (name: string) => name.endsWith('Pr');

const textOfChild = (node: XmlNode, name: string, of: (n: XmlNode) => string): string => {
  const child = childNamed(node, name);
  return child ? of(child) : '';
};

const inner = (node: XmlNode, of: (n: XmlNode) => string): string => node.children.map(of).join('');

const propVal = (node: XmlNode, props: string, name: string): string | null => {
  const pr = childNamed(node, props);
  const el = pr ? childNamed(pr, name) : undefined;
  return el ? el.val : null;
};

/** Parentheses around a piece that is more than one plain term. */
const grouped = (text: string) => (/^[A-Za-z0-9.]*$/.test(text) ? text : `(${text})`);

export function officeMathToText(node: XmlNode): string {
  const kids = (name: string) => textOfChild(node, name, officeMathToText);
  switch (node.name) {
    case '#text':
      return '';
    case 'm:t':
      return node.children.map((c) => c.text).join('');
    case 'm:f':
      return `${grouped(kids('m:num'))}/${grouped(kids('m:den'))}`;
    case 'm:sSup':
      return `${kids('m:e')}^${grouped(kids('m:sup'))}`;
    case 'm:sSub':
      return `${kids('m:e')}${kids('m:sub')}`;
    case 'm:rad':
      return `√${grouped(kids('m:e'))}`;
    case 'm:d': {
      const beg = propVal(node, 'm:dPr', 'm:begChr') ?? '(';
      const sep = propVal(node, 'm:dPr', 'm:sepChr') ?? ',';
      const end = propVal(node, 'm:dPr', 'm:endChr') ?? ')';
      return beg + childrenNamed(node, 'm:e').map(officeMathToText).join(sep) + end;
    }
    default:
      return isProps(node.name) ? '' : inner(node, officeMathToText);
  }
}

const SPACED: Readonly<Record<string, string>> = {
  α: '\\alpha',
  β: '\\beta',
  γ: '\\gamma',
  δ: '\\delta',
  ε: '\\epsilon',
  θ: '\\theta',
  λ: '\\lambda',
  μ: '\\mu',
  π: '\\pi',
  ρ: '\\rho',
  σ: '\\sigma',
  τ: '\\tau',
  φ: '\\phi',
  ω: '\\omega',
  Δ: '\\Delta',
  Σ: '\\Sigma',
  Ω: '\\Omega',
  Θ: '\\Theta',
  Π: '\\Pi',
  '∞': '\\infty',
  '×': '\\times',
  '÷': '\\div',
  '±': '\\pm',
  '≤': '\\le',
  '≥': '\\ge',
  '≠': '\\ne',
  '≈': '\\approx',
  '→': '\\to',
  '←': '\\leftarrow',
  '⇒': '\\Rightarrow',
  '∈': '\\in',
  '∪': '\\cup',
  '∩': '\\cap',
  '⊂': '\\subset',
  '∅': '\\emptyset',
  '·': '\\cdot',
  '∠': '\\angle',
  '△': '\\triangle',
  '\\': '\\backslash',
};
const UNSPACED: Readonly<Record<string, string>> = {
  '°': '^{\\circ}',
  '\u2212': '-',
  '{': '\\{',
  '}': '\\}',
  '%': '\\%',
  '#': '\\#',
  '&': '\\&',
  $: '\\$',
  _: '\\_',
};

const latexChars = (text: string) =>
  [...text].map((c) => (c in SPACED ? `${SPACED[c]} ` : (UNSPACED[c] ?? c))).join('');

const DELIMITERS: Readonly<Record<string, string>> = {
  '{': '\\{',
  '}': '\\}',
  '‖': '\\|',
  '⟨': '\\langle',
  '⟩': '\\rangle',
  '': '.',
};
const delimiter = (c: string) => DELIMITERS[c] ?? c;

const NARY: Readonly<Record<string, string>> = {
  '∑': '\\sum',
  '∏': '\\prod',
  '∫': '\\int',
  '∬': '\\iint',
  '∮': '\\oint',
  '⋃': '\\bigcup',
  '⋂': '\\bigcap',
};
const FUNCTIONS = new Set([
  'sin',
  'cos',
  'tan',
  'cot',
  'sec',
  'csc',
  'log',
  'ln',
  'exp',
  'lim',
  'max',
  'min',
  'det',
]);
const ACCENTS: Readonly<Record<string, string>> = {
  '\u20D7': '\\vec',
  '→': '\\vec',
  '\u0302': '\\hat',
  '^': '\\hat',
  '\u0305': '\\bar',
  '¯': '\\bar',
  '\u0307': '\\dot',
  '\u0303': '\\tilde',
};

function latexOf(node: XmlNode): string {
  const kid = (name: string) => textOfChild(node, name, latexOf);
  switch (node.name) {
    case '#text':
      return '';
    case 'm:t':
      return latexChars(node.children.map((c) => c.text).join(''));
    case 'm:f':
      return propVal(node, 'm:fPr', 'm:type') === 'lin'
        ? `${kid('m:num')}/${kid('m:den')}`
        : `\\frac{${kid('m:num')}}{${kid('m:den')}}`;
    case 'm:sSup':
      return `{${kid('m:e')}}^{${kid('m:sup')}}`;
    case 'm:sSub':
      return `{${kid('m:e')}}_{${kid('m:sub')}}`;
    case 'm:sSubSup':
      return `{${kid('m:e')}}_{${kid('m:sub')}}^{${kid('m:sup')}}`;
    case 'm:sPre':
      return `{}_{${kid('m:sub')}}^{${kid('m:sup')}}{${kid('m:e')}}`;
    case 'm:rad': {
      const degree = kid('m:deg');
      const hidden = propVal(node, 'm:radPr', 'm:degHide');
      return degree.trim() && hidden !== '1' && hidden !== 'on'
        ? `\\sqrt[${degree}]{${kid('m:e')}}`
        : `\\sqrt{${kid('m:e')}}`;
    }
    case 'm:d': {
      const beg = propVal(node, 'm:dPr', 'm:begChr') ?? '(';
      const sep = propVal(node, 'm:dPr', 'm:sepChr') ?? ',';
      const end = propVal(node, 'm:dPr', 'm:endChr') ?? ')';
      const parts = childrenNamed(node, 'm:e').map(latexOf).join(sep);
      return `\\left${delimiter(beg)}${parts}\\right${delimiter(end)}`;
    }
    case 'm:m': {
      const rows = childrenNamed(node, 'm:mr').map((r) =>
        childrenNamed(r, 'm:e').map(latexOf).join(' & '),
      );
      return `\\begin{matrix}${rows.join(' \\\\ ')}\\end{matrix}`;
    }
    case 'm:eqArr':
      return `\\begin{matrix}${childrenNamed(node, 'm:e').map(latexOf).join(' \\\\ ')}\\end{matrix}`;
    case 'm:nary': {
      const chr = propVal(node, 'm:naryPr', 'm:chr') ?? '∫';
      const sub = kid('m:sub');
      const sup = kid('m:sup');
      return `${NARY[chr] ?? chr}${sub ? `_{${sub}}` : ''}${sup ? `^{${sup}}` : ''}{${kid('m:e')}}`;
    }
    case 'm:func': {
      const name = kid('m:fName').trim();
      return `${FUNCTIONS.has(name) ? `\\${name}` : name}{${kid('m:e')}}`;
    }
    case 'm:limLow':
      return `${kid('m:e')}_{${kid('m:lim')}}`;
    case 'm:limUpp':
      return `${kid('m:e')}^{${kid('m:lim')}}`;
    case 'm:acc': {
      const chr = propVal(node, 'm:accPr', 'm:chr') ?? '\u0302';
      return `${ACCENTS[chr] ?? '\\hat'}{${kid('m:e')}}`;
    }
    case 'm:bar':
      return `${propVal(node, 'm:barPr', 'm:pos') === 'bot' ? '\\underline' : '\\overline'}{${kid('m:e')}}`;
    default:
      return isProps(node.name) ? '' : inner(node, latexOf);
  }
}

export const officeMathToLatex = (node: XmlNode): string =>
  latexOf(node).replace(/\s+/g, ' ').trim();

const PLAIN = new Set([
  'm:oMath',
  'm:oMathPara',
  'm:oMathParaPr',
  'm:r',
  'm:t',
  'm:rPr',
  'w:rPr',
  'm:ctrlPr',
]);

function hasStructure(node: XmlNode): boolean {
  return node.children.some(
    (c) => c.name !== '#text' && !isProps(c.name) && (!PLAIN.has(c.name) || hasStructure(c)),
  );
}

/** One formula's replacement: a text run, or nothing when the formula holds no text. */
export function formulaRun(formulaXml: string): string {
  const root = readXml(formulaXml);
  const text = officeMathToText(root);
  if (!text.trim()) return '';
  const content = hasStructure(root) ? mathPlaceholder(officeMathToLatex(root), text) : text;
  return `<w:r><w:t xml:space="preserve">${escapeXml(content)}</w:t></w:r>`;
}

/** The document with every formula replaced by a text run. */
export function replaceOfficeMath(documentXml: string): string {
  const ranges = elementRanges(documentXml, ['m:oMathPara', 'm:oMath']);
  return ranges.length ? replaceRanges(documentXml, ranges, formulaRun) : documentXml;
}
