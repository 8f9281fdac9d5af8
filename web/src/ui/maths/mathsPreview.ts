import katex from 'katex';

export interface MathsPreview {
  html: string;
  error: string | null;
}

/** The formula drawn for the preview; unlike stored text, a fault is reported, not drawn. */
export function previewFormula(formula: string, block: boolean): MathsPreview {
  const latex = formula.trim();
  if (latex === '') return { html: '', error: null };
  try {
    return {
      html: katex.renderToString(latex, { displayMode: block, throwOnError: true }),
      error: null,
    };
  } catch (err) {
    const message = err instanceof Error ? err.message : String(err);
    return { html: '', error: message.replace(/^KaTeX parse error:\s*/, '') };
  }
}
