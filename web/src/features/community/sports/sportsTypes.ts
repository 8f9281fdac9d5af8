import type { GetSportsMeetAnswer, GetSportsMeetsAnswer } from '@/sync/answers.generated';

export type SportsMeet = NonNullable<GetSportsMeetAnswer['sportsMeet']>;
export type SportsVoteCategory = SportsMeet['voteCategories'][number];
export type SportsMeetListItem = GetSportsMeetsAnswer['sportsMeets'][number];
