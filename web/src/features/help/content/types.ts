/** One question of a help catalogue; answers and steps are plain text, never markup. */
export interface HelpEntry {
  /** Unique within its catalogue. */
  id: number;
  /** The topic key the entry is filed under. */
  category: string;
  q: string;
  a: string;
  /** Numbered steps, for the entries that walk through a task. */
  steps?: string[];
}
