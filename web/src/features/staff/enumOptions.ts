import type { KitOption } from '../../ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';

/** An enumeration value as the staff forms label it: FULL_TIME → "Full Time". */
export const enumWords = (value: unknown): string =>
  value === null || value === undefined || value === ''
    ? ''
    : titleCase(String(value).replace(/_/g, ' '));

export const enumOptions = (values: readonly string[]): KitOption[] =>
  values.map((v) => [v, enumWords(v)] as const);
