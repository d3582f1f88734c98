export { AssistantDemarrage } from './AssistantDemarrage';
export type { RappelTerminer, ResultatTerminer } from './assistantSubmit';
export { CLE_BROUILLON_ASSISTANT, effacerBrouillonAssistant } from './assistantDraft';
