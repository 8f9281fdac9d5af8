/** Millimetres to PDF points (1 pt = 1/72 inch). */
export const mmToPt = (mm: number) => (72 * mm) / 25.4;
