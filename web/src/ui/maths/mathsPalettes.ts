// The symbol palettes of the maths dialog. A wrapping entry puts the selected text where the x
// of its template stands; with nothing selected the template goes in as written.

export interface PaletteEntry {
  readonly label: string;
  readonly glyph: string;
  /** TeX typed by the button; for a wrapping entry, its rule applied to "x". */
  readonly tex: string;
  readonly wrap?: (selected: string) => string;
}

export type MathsTabId =
  | 'structures'
  | 'matrix'
  | 'logic'
  | 'sets'
  | 'relations'
  | 'greek'
  | 'science';

export interface MathsTab {
  readonly id: MathsTabId;
  readonly label: string;
  readonly entries: readonly PaletteEntry[];
}

const fixed = (label: string, glyph: string, tex: string): PaletteEntry => ({ label, glyph, tex });

/** A wrapping entry from a template whose x stands for the selection. */
function wrapping(label: string, glyph: string, template: string): PaletteEntry {
  const [before, after] = splitAtX(template);
  return { label, glyph, tex: template, wrap: (s) => `${before}${s}${after}` };
}

/** Splits a template at its placeholder x: the x that is not part of a command name. */
function splitAtX(template: string): [string, string] {
  for (let i = 0; i < template.length; i++) {
    if (template[i] !== 'x') continue;
    const prev = template[i - 1] ?? '';
    const next = template[i + 1] ?? '';
    if (!/[A-Za-z\\]/.test(prev) && !/[A-Za-z]/.test(next))
      return [template.slice(0, i), template.slice(i + 1)];
  }
  throw new Error(`Template without a placeholder: ${template}`);
}

const STRUCTURES: PaletteEntry[] = [
  wrapping('Fraction', 'a/b', '\\frac{x}{b}'),
  wrapping('Power', 'xⁿ', '{x}^{n}'),
  wrapping('Square', 'x²', '{x}^{2}'),
  wrapping('Subscript', 'xₙ', '{x}_{n}'),
  wrapping('Square root', '√x', '\\sqrt{x}'),
  wrapping('nth root', 'ⁿ√x', '\\sqrt[n]{x}'),
  wrapping('Brackets that grow', '(x)', '\\left( x \\right)'),
  wrapping('Square brackets', '[x]', '\\left[ x \\right]'),
  wrapping('Curly brackets', '{x}', '\\left\\{ x \\right\\}'),
  wrapping('Absolute value', '|x|', '\\left| x \\right|'),
  fixed('Sum', 'Σ', '\\sum_{i=1}^{n} '),
  fixed('Product', 'Π', '\\prod_{i=1}^{n} '),
  fixed('Definite integral', '∫ᵃᵇ', '\\int_{a}^{b} f(x)\\,dx'),
  fixed('Integral', '∫', '\\int f(x)\\,dx'),
  fixed('Double integral', '∬', '\\iint '),
  fixed('Contour integral', '∮', '\\oint '),
  fixed('Limit', 'lim', '\\lim_{x \\to 0} '),
  fixed('Derivative', 'dy/dx', '\\frac{dy}{dx}'),
  fixed('Second derivative', 'd²y/dx²', '\\frac{d^{2}y}{dx^{2}}'),
  fixed('Partial', '∂', '\\frac{\\partial f}{\\partial x}'),
  wrapping('Vector', 'x⃗', '\\vec{x}'),
  wrapping('Vector (long)', 'AB⃗', '\\overrightarrow{x}'),
  wrapping('Bar / mean', 'x̄', '\\bar{x}'),
  wrapping('Hat / unit vector', 'x̂', '\\hat{x}'),
  wrapping('Dot', 'ẋ', '\\dot{x}'),
  wrapping('Overline', 'x‾', '\\overline{x}'),
  wrapping('Combination', 'ⁿCᵣ', '{}^{x}C_{r}'),
  wrapping('Permutation', 'ⁿPᵣ', '{}^{x}P_{r}'),
  fixed('Binomial', '(ⁿᵣ)', '\\binom{n}{r}'),
  fixed('Logarithm', 'log', '\\log_{10} '),
  fixed('Natural log', 'ln', '\\ln '),
  fixed('Sine', 'sin', '\\sin '),
  fixed('Cosine', 'cos', '\\cos '),
  fixed('Tangent', 'tan', '\\tan '),
  fixed('Inverse sine', 'sin⁻¹', '\\sin^{-1} '),
  fixed('Degrees', 'x°', '^{\\circ}'),
];

const LOGIC: PaletteEntry[] = [
  fixed('And', '∧', '\\land '),
  fixed('Or', '∨', '\\lor '),
  fixed('Not', '¬', '\\neg '),
  fixed('Not (tilde)', '~', '\\sim '),
  fixed('Implies', '→', '\\rightarrow '),
  fixed('If and only if', '↔', '\\leftrightarrow '),
  fixed('Implies (double)', '⇒', '\\Rightarrow '),
  fixed('Equivalent', '⇔', '\\Leftrightarrow '),
  fixed('Exclusive or', '⊕', '\\oplus '),
  fixed('For all', '∀', '\\forall '),
  fixed('There exists', '∃', '\\exists '),
  fixed('There is no', '∄', '\\nexists '),
  fixed('True', '⊤', '\\top '),
  fixed('False', '⊥', '\\bot '),
  fixed('Equivalent to', '≡', '\\equiv '),
  fixed('Therefore', '∴', '\\therefore '),
  fixed('Because', '∵', '\\because '),
  fixed('Proves', '⊢', '\\vdash '),
  fixed('Entails', '⊨', '\\models '),
  wrapping('Complement (bar)', 'p̄', '\\overline{x}'),
];

const SETS: PaletteEntry[] = [
  fixed('Element of', '∈', '\\in '),
  fixed('Not an element of', '∉', '\\notin '),
  fixed('Proper subset', '⊂', '\\subset '),
  fixed('Subset', '⊆', '\\subseteq '),
  fixed('Not a subset', '⊄', '\\not\\subset '),
  fixed('Superset', '⊃', '\\supset '),
  fixed('Superset or equal', '⊇', '\\supseteq '),
  fixed('Union', '∪', '\\cup '),
  fixed('Intersection', '∩', '\\cap '),
  fixed('Empty set', '∅', '\\emptyset '),
  fixed('Complement', 'A′', '^{\\prime}'),
  fixed('Set difference', '∖', '\\setminus '),
  fixed('Universal set', 'ξ', '\\xi '),
  fixed('Natural numbers', 'ℕ', '\\mathbb{N}'),
  fixed('Integers', 'ℤ', '\\mathbb{Z}'),
  fixed('Rationals', 'ℚ', '\\mathbb{Q}'),
  fixed('Real numbers', 'ℝ', '\\mathbb{R}'),
  fixed('Complex numbers', 'ℂ', '\\mathbb{C}'),
  fixed('Set builder', '{ | }', '\\{\\, x \\mid x > 0 \\,\\}'),
  fixed('Number of elements', 'n( )', 'n(A)'),
];

const RELATIONS: PaletteEntry[] = [
  fixed('Plus or minus', '±', '\\pm '),
  fixed('Minus or plus', '∓', '\\mp '),
  fixed('Times', '×', '\\times '),
  fixed('Divide', '÷', '\\div '),
  fixed('Dot', '·', '\\cdot '),
  fixed('Composition', '∘', '\\circ '),
  fixed('Less or equal', '≤', '\\leq '),
  fixed('Greater or equal', '≥', '\\geq '),
  fixed('Not equal', '≠', '\\neq '),
  fixed('Approximately', '≈', '\\approx '),
  fixed('Congruent', '≅', '\\cong '),
  fixed('Similar', '∼', '\\sim '),
  fixed('Proportional', '∝', '\\propto '),
  fixed('Much less', '≪', '\\ll '),
  fixed('Much greater', '≫', '\\gg '),
  fixed('Infinity', '∞', '\\infty '),
  fixed('Angle', '∠', '\\angle '),
  fixed('Perpendicular', '⊥', '\\perp '),
  fixed('Parallel', '∥', '\\parallel '),
  fixed('Triangle', '△', '\\triangle '),
  fixed('Degree', '°', '^{\\circ}'),
  fixed('Prime', '′', '^{\\prime}'),
  fixed('Percent', '%', '\\% '),
  fixed('Dots', '…', '\\ldots '),
  fixed('Centre dots', '⋯', '\\cdots '),
  fixed('Arrow', '→', '\\to '),
  fixed('Left arrow', '←', '\\leftarrow '),
  fixed('Maps to', '↦', '\\mapsto '),
  fixed('Up', '↑', '\\uparrow '),
  fixed('Down', '↓', '\\downarrow '),
];

const GREEK_LETTERS: [string, string][] = [
  ['α', 'alpha'],
  ['β', 'beta'],
  ['γ', 'gamma'],
  ['δ', 'delta'],
  ['ε', 'epsilon'],
  ['ζ', 'zeta'],
  ['η', 'eta'],
  ['θ', 'theta'],
  ['ι', 'iota'],
  ['κ', 'kappa'],
  ['λ', 'lambda'],
  ['μ', 'mu'],
  ['ν', 'nu'],
  ['ξ', 'xi'],
  ['π', 'pi'],
  ['ρ', 'rho'],
  ['σ', 'sigma'],
  ['τ', 'tau'],
  ['υ', 'upsilon'],
  ['φ', 'phi'],
  ['χ', 'chi'],
  ['ψ', 'psi'],
  ['ω', 'omega'],
  ['Γ', 'Gamma'],
  ['Δ', 'Delta'],
  ['Θ', 'Theta'],
  ['Λ', 'Lambda'],
  ['Ξ', 'Xi'],
  ['Π', 'Pi'],
  ['Σ', 'Sigma'],
  ['Φ', 'Phi'],
  ['Ψ', 'Psi'],
  ['Ω', 'Omega'],
];

const SCIENCE: PaletteEntry[] = [
  fixed('Reversible reaction', '⇌', '\\rightleftharpoons '),
  fixed('Arrow with condition', '→ᵀ', '\\xrightarrow{\\Delta} '),
  fixed('Gas given off', '↑', '\\uparrow '),
  fixed('Precipitate', '↓', '\\downarrow '),
  wrapping('Formula (subscript)', 'H₂O', '\\mathrm{x}_{2}'),
  fixed('Ion charge', 'Ca²⁺', '\\mathrm{Ca}^{2+}'),
  fixed('Speed unit', 'm s⁻¹', '\\mathrm{m\\,s^{-1}}'),
  fixed('Acceleration unit', 'm s⁻²', '\\mathrm{m\\,s^{-2}}'),
  fixed('Density unit', 'kg m⁻³', '\\mathrm{kg\\,m^{-3}}'),
  fixed('Standard form', '×10ⁿ', '\\times 10^{n}'),
  fixed('Ohm', 'Ω', '\\Omega '),
  fixed('Micro', 'μ', '\\mu '),
  fixed('Angstrom', 'Å', '\\mathring{A} '),
  fixed('h-bar', 'ℏ', '\\hbar '),
  fixed('Change in', 'Δ', '\\Delta '),
  fixed('Degrees Celsius', '°C', '^{\\circ}\\mathrm{C}'),
];

export const MATHS_TABS: readonly MathsTab[] = [
  { id: 'structures', label: 'Structures', entries: STRUCTURES },
  { id: 'matrix', label: 'Matrix', entries: [] },
  { id: 'logic', label: 'Logic', entries: LOGIC },
  { id: 'sets', label: 'Sets', entries: SETS },
  { id: 'relations', label: 'Operators', entries: RELATIONS },
  {
    id: 'greek',
    label: 'Greek',
    entries: GREEK_LETTERS.map(([glyph, name]) => fixed(name, glyph, `\\${name} `)),
  },
  { id: 'science', label: 'Science', entries: SCIENCE },
];

export function tabOrDefault(id: string | undefined): MathsTabId {
  return MATHS_TABS.some((t) => t.id === id) ? (id as MathsTabId) : 'structures';
}

/** The text a palette click types, given the target box's selected text. */
export function paletteText(entry: PaletteEntry, selected: string): string {
  const trimmed = selected.trim();
  return entry.wrap && trimmed !== '' ? entry.wrap(trimmed) : entry.tex;
}

export function paletteTooltip(entry: PaletteEntry): string {
  return entry.wrap ? `${entry.label} (wraps selected text)` : entry.label;
}
