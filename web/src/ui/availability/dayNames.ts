import { titleCase } from '@tvh/common/naming/textCase';

export const dayTitle = (day: string) => titleCase(day);
export const dayShort = (day: string) => titleCase(day).slice(0, 3);
